// Printing on the Qt window, through Qt's PDF printer (no printer needed),
// read back with pdftotext (poppler-utils): a chapter and a selection, every
// character in order under the caption, "стр. N из M" at each page's foot,
// as many pages as the page rule cut; a printer that does not take the job,
// and a job cancelled while it prints, each with one box and the view as it
// was.
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "about/aboutrows.h"
#include "formfixture.h"
#include "qt/controls/translations.h"
#include "qt/window/print.h"

namespace {

// pdftotext's text of `pdf`, a page an item.
QStringList pdfPages(const QString& pdf) {
    QProcess p;
    // In the order the text was drawn, without pdftotext's guesses at the layout.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000)) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QString letters(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Where two texts first differ, for the failure message.
std::string firstDifference(const QString& a, const QString& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "at " + std::to_string(i) + ": \"" + a.mid(i, 30).toStdString() + "\" / \"" + b.mid(i, 30).toStdString() +
           "\"";
}

class PrintTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            << "pdftotext is missing (Debian's poppler-utils, scripts/deps.sh test)";
    }
    std::unique_ptr<QPrinter> pdfPrinter(const QString& file) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return printer;
    }
    // Prints to `pdf` and waits for the job's end; the page count the rule gave.
    int printTo(const QString& pdf, bool selectionOnly, std::vector<behaviour::print::PageSpan> spans = {}) {
        PrintControl& printing = form->printing();
        printing.start(pdfPrinter(pdf), selectionOnly, std::move(spans));
        const int pages = printing.pageCount();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !printing.busy(); }, 120000));
        return pages;
    }
    // Each page's lines without the empty ones: the caption first, the page
    // number last; the rest joined.
    void expectPages(const QStringList& pages, int total, const QString& caption, const QString& body) {
        QString printed;
        for (int i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            QStringList lines = pages[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_GE(lines.size(), 2);
            EXPECT_EQ(lines.front().trimmed(), caption);
            EXPECT_EQ(lines.back().trimmed(), QStringLiteral("стр. %1 из %2").arg(i + 1).arg(total));
            printed += lines.mid(1, lines.size() - 2).join(QLatin1Char('\n'));
        }
        EXPECT_TRUE(letters(printed) == letters(body)) << firstDifference(letters(printed), letters(body));
    }
    QTemporaryDir scratch;  // the PDF files
};

TEST_F(PrintTest, AChapterPrintsEveryCharacterInOrderUnderItsCaptionAndPageNumbers) {
    open();
    click(form->Label15);  // "Циклы"
    const QString before = shown();
    const QString pdf = scratch.filePath(QStringLiteral("chapter.pdf"));
    const int total = printTo(pdf, false);
    ASSERT_GT(total, 1) << "the chapter fills more than one page";
    const QStringList pages = pdfPages(pdf);
    EXPECT_EQ(pages.size(), total);
    expectPages(pages, total, QStringLiteral("Циклы"), before);
    EXPECT_EQ(shown(), before);

    // Pages 2 to 3 only, numbered as in the whole.
    const QString part = scratch.filePath(QStringLiteral("part.pdf"));
    printTo(part, false, {{2, 3}});
    const QStringList two = pdfPages(part);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts).back().trimmed(),
              QStringLiteral("стр. 2 из %1").arg(total));
    EXPECT_EQ(letters(two[0]), letters(pages[1]));
}

// The pages the dialog leaves chosen ("1-2, 4" typed, or every page) are
// the job's.
TEST(PrintRanges, TheDialogsPageRangesBecomeTheJobsPages) {
    QPrinter printer;
    EXPECT_TRUE(PrintControl::chosenPages(printer).empty());
    printer.setPrintRange(QPrinter::PageRange);
    printer.setPageRanges(QPageRanges::fromString(QStringLiteral("1-2,4")));
    const std::vector<behaviour::print::PageSpan> spans = PrintControl::chosenPages(printer);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].first, 1);
    EXPECT_EQ(spans[0].last, 2);
    EXPECT_EQ(spans[1].first, 4);
    EXPECT_EQ(spans[1].last, 4);
    printer.setPrintRange(QPrinter::AllPages);
    EXPECT_TRUE(PrintControl::chosenPages(printer).empty());
}

// The about page, as at start, prints its rows as lines under its entry's
// caption, without the spaces that place them in the view.
TEST_F(PrintTest, TheAboutPagePrintsItsRowsAsLines) {
    open();
    const QString pdf = scratch.filePath(QStringLiteral("about.pdf"));
    ASSERT_EQ(printTo(pdf, false), 1);
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    QStringList lines = pages[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.front(), QStringLiteral("О справочнике"));
    EXPECT_EQ(lines.back(), QStringLiteral("стр. 1 из 1"));
    QStringList rows;
    for (const about::AboutRow& row : about::AboutRows)
        if (!row.words.empty()) rows << QString::fromStdU16String(std::u16string(row.words));
    EXPECT_EQ(lines.mid(1, lines.size() - 2), rows);
}

TEST_F(PrintTest, ASelectionStartingMidLinePrintsJustThatText) {
    open();
    click(form->Label15);
    core::TextModel& view = form->Memo1->model();
    const std::string& text = view.text();
    const auto start = static_cast<core::Offset>(text.find("\r\n") + 7);  // inside the second line
    view.setSelStart(start);
    view.setSelLength(900);
    const QString selected = QString::fromStdU16String(core::cp1251::decode(view.selectedText()));
    const QString pdf = scratch.filePath(QStringLiteral("selection.pdf"));
    const int total = printTo(pdf, true);
    const QStringList pages = pdfPages(pdf);
    EXPECT_EQ(pages.size(), total);
    expectPages(pages, total, QStringLiteral("Циклы"), selected);
    EXPECT_EQ(view.selStart(), start) << "the selection stays";
}

// The fonts a PDF embeds, as pdffonts names them ("ABCDEF+LiberationMono").
QString pdfFonts(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With the monospace choice on, the pages are set in it too, so that the
// tables of the code keep their columns on paper; off, in the view's own.
TEST_F(PrintTest, TheMonospaceChoicePrintsInTheMonospaceFont) {
    open();
    click(form->Label8);  // "Подусловия (проверки)", the table of comparisons
    const QString plain = scratch.filePath(QStringLiteral("plain.pdf"));
    printTo(plain, false);
    EXPECT_FALSE(pdfFonts(plain).contains(QStringLiteral("LiberationMono"))) << pdfFonts(plain).toStdString();

    pressAndRelease(Qt::Key_M, Qt::ControlModifier);
    const QString mono = scratch.filePath(QStringLiteral("mono.pdf"));
    const int total = printTo(mono, false);
    EXPECT_TRUE(pdfFonts(mono).contains(QStringLiteral("LiberationMono"))) << pdfFonts(mono).toStdString();
    const QStringList pages = pdfPages(mono);
    EXPECT_EQ(pages.size(), total);
    expectPages(pages, total, QStringLiteral("Подусловия (проверки)"), shown());
}

TEST_F(PrintTest, APrinterThatRefusesTheJobGetsOneBoxAndTheViewStays) {
    open();
    click(form->Label15);
    const QString before = shown();
    boxes.expect(BoxScript::button(QStringLiteral("OK")), [](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Принтер не принял задание. Ничего не напечатано."));
    });
    printTo(QStringLiteral("/nonexistent-folder/out.pdf"), false);
    EXPECT_EQ(shown(), before);
}

TEST_F(PrintTest, CancelStopsTheJobAtOnce) {
    // A long text: the job is still printing when Cancel is pressed.
    std::string big;
    while (big.size() < (std::size_t{2} << 20))
        big += cp(u"Строка для печати, довольно длинная, чтобы занять место.\r\n");
    open();
    click(form->Label15);
    form->Memo1->model().setText(big);
    PrintControl& printing = form->printing();
    const QString pdf = scratch.filePath(QStringLiteral("cancelled.pdf"));
    printing.start(pdfPrinter(pdf), false, {});
    QProgressDialog* progress = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            progress = form->findChild<QProgressDialog*>();
            return progress && progress->isVisible();
        },
        20000))
        << "busy " << printing.busy() << " pages " << printing.pageCount();
    EXPECT_TRUE(progress->labelText().startsWith(QStringLiteral("Печать: страница ")));
    boxes.expect(BoxScript::button(QStringLiteral("OK")), [](QMessageBox& box) {
        EXPECT_TRUE(box.text().startsWith(QStringLiteral("Печать отменена. Напечатано страниц: ")))
            << box.text().toStdString();
    });
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
    cancel->click();
    EXPECT_FALSE(printing.busy()) << "Cancel ends the job before it returns";
    EXPECT_EQ(form->Memo1->model().text(), big);
}

// Ctrl+P goes through the key map to Qt's print dialog, in Russian, which
// knows the job's pages and offers the selection; Escape leaves the view as
// it was.
TEST_F(PrintTest, CtrlPOpensThePrintDialogAndEscapeLeavesTheView) {
    ASSERT_TRUE(platform::installQtTranslations()) << "Qt's Russian texts are missing (qt6-translations-l10n)";
    open();
    click(form->Label15);
    core::TextModel& view = form->Memo1->model();
    view.setSelStart(40);
    view.setSelLength(25);
    const std::string before = view.text();
    form->Memo1->setFocus();

    QString title;
    int maxPage = 0;
    bool offersSelection = false;
    bool seen = false;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        seen = true;
        title = dialog->windowTitle();
        maxPage = dialog->maxPage();
        offersSelection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
    QTimer::singleShot(0, answer);
    // The dialog comes and goes while the key is down; its release reaches the text.
    QTest::keyPress(form->Memo1, Qt::Key_P, Qt::ControlModifier);
    QTest::keyRelease(form->Memo1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(title, QStringLiteral("Печать"));
    EXPECT_GT(maxPage, 1) << "the dialog knows the job's pages";
    EXPECT_TRUE(offersSelection);
    EXPECT_FALSE(form->printing().busy());
    EXPECT_EQ(view.text(), before);
    EXPECT_EQ(view.selStart(), 40);
    EXPECT_EQ(view.selLength(), 25);
}

}  // namespace
