// The window "Поиск по всем главам" on Qt: a modeless window owned by the
// reader's window (it stays above it and has no task-bar entry of its own),
// with, in Tab order, the field "&Что:", the boxes "Все &формы слова" (ticked
// at start) and "С &учётом регистра", the button "&Найти" (the default
// button: Enter in the field searches), the list of places found, up to
// three buttons offering near words (hidden while none is offered), the
// status line and the button "Закрыть" (Escape closes too). Enter or a
// double-click on a row goes there. With every form of a word, the field's
// changes reach the behaviour, and a pause after the last one is timed here.
//
// What its controls do is decided by behaviour::SearchAll; SearchAllFeature
// ties the two together for the main window.
#pragma once

#include <QDialog>

#include <array>

#include "behaviour/form.h"
#include "behaviour/frontend.h"
#include "behaviour/searchallwindow.h"  // behaviour::SearchAll
#include "core/textview.h"
#include "qt/window/toolwindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace platform {
class TMemo;
}

class TSearchAllWindow : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit TSearchAllWindow(QWidget* owner);

    QLineEdit* field() const { return field_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QCheckBox* wordFormsBox() const { return wordForms_; }
    // The near-word button `index` (0 to 2).
    QPushButton* nearWordButton(int index) const { return near_[static_cast<std::size_t>(index)]; }
    // Waits the pause after typing; its timeout reaches the behaviour.
    QTimer* typingPause() const { return typingPause_; }
    QPushButton* findButton() const { return find_; }
    QListWidget* list() const { return list_; }
    QLabel* status() const { return status_; }
    QPushButton* closeButton() const { return close_; }

    // The list's rows: the text of each (what a screen reader reads) and the
    // occurrence's place in it, drawn marked.
    void setRows(const std::vector<behaviour::SearchAllRow>& rows);
    void setStatus(const QString& status);
    // The near words offered, on their buttons; the rest hidden.
    void setNearWords(const std::vector<behaviour::SearchAllNearWord>& words);

signals:
    void findPressed();
    // Enter or a double-click on row `row`.
    void rowChosen(int row);
    // Closed by Escape, "Закрыть" or the close box.
    void closedByReader();
    // The reader changed the field's text (not the program).
    void termEdited();
    // The box "Все формы слова" was ticked or cleared.
    void wordFormsToggled();
    // Near word `index` chosen (its button pressed).
    void nearWordChosen(int index);
    // The pause after typing has passed.
    void typingPaused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Made from the window description.
    QLineEdit* field_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wordForms_ = nullptr;
    std::array<QPushButton*, 3> near_{};
    QTimer* typingPause_ = nullptr;
    QPushButton* find_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The search window and its behaviour for the reader's window `owner`.
class SearchAllFeature
    : public platform::ToolFeature<TSearchAllWindow, behaviour::SearchAllView, behaviour::SearchAll> {
public:
    // `view` is the widget showing `memo`, scrolled to bring a row's
    // occurrence into sight.
    SearchAllFeature(QWidget* owner, behaviour::Form& form, core::TextView& memo, behaviour::FindDialog& findDialog,
                     platform::TMemo* view);

private:
    class Control;
};
