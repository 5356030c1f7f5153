#include <QCheckBox>
#include <QLineEdit>

#include "behaviour/form.h"
#include "formfixture.h"
#include "search/searchpos.h"

// One full round: a selected word, Search, two Find Next presses, then the
// not-found question answered Yes (the dialog stays) and No (it closes).
TEST_F(FormTest, SearchRoundWithTheNotFoundQuestion) {
    open();
    auto& view = form->Memo1->model();
    view.setText(cp(u"один Пример два пример три"));
    view.setSelection(5, 11);  // "Пример"

    click(form->Button2);
    ASSERT_TRUE(form->FindDialog1->isOpen());
    EXPECT_EQ(form->FindDialog1->pos(), QPoint(behaviour::kFindDialogX, behaviour::kFindDialogY));
    auto* field = openedFindField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Пример"));
    EXPECT_EQ(SearchPos, 5);

    QTest::keyClick(field, Qt::Key_Return);  // Find Next: the selected occurrence itself
    EXPECT_EQ(view.selStart(), 5);
    EXPECT_EQ(view.selLength(), 6);
    EXPECT_EQ(SearchPos, 12);
    QTest::keyClick(field, Qt::Key_Return);  // the next one, whatever its letter case
    EXPECT_EQ(view.selStart(), 16);
    EXPECT_EQ(SearchPos, 23);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->Memo1; }, 2000));

    boxes.expect(BoxScript::key(Qt::Key_Return), [&](QMessageBox& box) {  // Yes, the default
        EXPECT_EQ(box.text(), QStringLiteral("Текст \"Пример\" не найден. Продолжить поиск ?"));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Confirm"));
    });
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(form->FindDialog1->isOpen());
    EXPECT_EQ(view.selStart(), 22);  // one before the search position, which stays
    EXPECT_EQ(view.selLength(), 0);
    EXPECT_EQ(SearchPos, 23);

    boxes.expect(BoxScript::button(QStringLiteral("&No")));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(form->FindDialog1->isOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->Memo1; }, 2000));
}

TEST_F(FormTest, MatchCaseAndTheSearchStartFollowTheReader) {
    open();
    auto& view = form->Memo1->model();
    view.setText(cp(u"ПРИМЕР пример ПРИМЕР"));
    view.setSelStart(0);
    click(form->Button2);
    auto* field = openedFindField();
    auto* matchCase = form->FindDialog1->findChild<QCheckBox*>();
    ASSERT_TRUE(field && matchCase);
    EXPECT_EQ(field->text(), QString());  // nothing was selected
    field->setText(QStringLiteral("ПРИМЕР"));
    matchCase->setChecked(true);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view.selStart(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view.selStart(), 14);  // "пример" is skipped with the box ticked

    // A click in the text moves the start of the next search: on the left
    // half of the character at 7 the caret goes before it.
    view.setSelStart(0);
    form->Memo1->setFocus();
    const QRect cell = form->Memo1->offsetRect(7);
    click(form->Memo1->viewport(), QPoint(cell.left() + 1, cell.center().y()));
    EXPECT_EQ(view.selStart(), 7);
    EXPECT_EQ(SearchPos, 7);
    // So does a key released in it.
    QTest::keyClick(form->Memo1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(SearchPos, view.length());
    form->FindDialog1->closeDialog();
}

// A selection across a line break goes into the dialog as it stands and
// finds itself and its next occurrence.
TEST_F(FormTest, SelectionAcrossALineBreakIsSearchedAsItStands) {
    open();
    auto& view = form->Memo1->model();
    view.setText("ab\r\ncd ab\r\ncd");
    view.setSelection(0, 6);
    click(form->Button2);
    auto* field = openedFindField();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view.selStart(), 0);
    EXPECT_EQ(view.selLength(), 6);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view.selStart(), 7);
    EXPECT_EQ(view.selLength(), 6);
    form->FindDialog1->closeDialog();
}
