// The window "Поиск по всем главам" on Qt: a modeless window owned by the
// reader's window (it stays above it and has no task-bar entry of its own),
// with, in Tab order, the field "&Что:", the box "С &учётом регистра", the
// button "&Найти" (the default button: Enter in the field searches), the list
// of places found, the status line and the button "Закрыть" (Escape closes
// too). Enter or a double-click on a row goes there.
//
// What its controls do is decided by behaviour::SearchAll; SearchAllFeature
// ties the two together for the main window.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "behaviour/form.h"
#include "behaviour/frontend.h"
#include "behaviour/searchallwindow.h"  // behaviour::SearchAll
#include "core/textview.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TSearchAllWindow : public QDialog {
    Q_OBJECT
public:
    explicit TSearchAllWindow(QWidget* owner);

    QLineEdit* field() const { return field_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QPushButton* findButton() const { return find_; }
    QListWidget* list() const { return list_; }
    QLabel* status() const { return status_; }
    QPushButton* closeButton() const { return close_; }

    // The list's rows: the text of each (what a screen reader reads) and the
    // occurrence's place in it, drawn marked.
    void setRows(const std::vector<behaviour::SearchAllRow>& rows);
    void setStatus(const QString& status);

signals:
    void findPressed();
    // Enter or a double-click on row `row`.
    void rowChosen(int row);
    // Closed by Escape, "Закрыть" or the close box.
    void closedByReader();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void takeKeyboardOrder();

    // Made from the window description.
    QLineEdit* field_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QPushButton* find_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The search window and its behaviour for the reader's window `owner`.
class SearchAllFeature {
public:
    SearchAllFeature(QWidget* owner, behaviour::Form& form, core::TextView& memo, behaviour::FindDialog& findDialog);
    ~SearchAllFeature();
    SearchAllFeature(const SearchAllFeature&) = delete;
    SearchAllFeature& operator=(const SearchAllFeature&) = delete;

    TSearchAllWindow* window() const { return window_; }
    behaviour::SearchAll& behaviour() { return *searchAll_; }

private:
    class Control;
    TSearchAllWindow* window_;  // owned by the owner window, as its child
    std::unique_ptr<Control> control_;
    std::unique_ptr<behaviour::SearchAll> searchAll_;
    std::array<QMetaObject::Connection, 3> connections_;
};
