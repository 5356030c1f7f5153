// The window "Указатель команд" on Qt: a modeless window owned by the
// reader's window (above it, no task-bar entry of its own), made from the
// window description: the field "&Команда:", the list of the commands with
// their chapter counts, the list of the chosen command's places and the
// status line, in that Tab order. Typing filters the commands; Up and Down
// in the field move through them; Enter in the field or on a command goes to
// the place that explains it, Enter on a place (or a double-click) goes
// there; Escape closes the window.
//
// What its controls do is decided by behaviour::CommandIndexing;
// CommandIndexFeature ties the two together for the main window.
#pragma once

#include <QDialog>


#include "behaviour/commandindexwindow.h"
#include "behaviour/form.h"
#include "behaviour/frontend.h"
#include "core/textview.h"
#include "qt/window/toolwindow.h"

class QLabel;
class QLineEdit;
class QListWidget;

class TCommandIndexWindow : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit TCommandIndexWindow(QWidget* owner);

    QLineEdit* field() const { return field_; }
    QListWidget* commands() const { return commands_; }
    QListWidget* places() const { return places_; }
    QLabel* status() const { return status_; }

signals:
    // Enter in the field or on a command, a double-click on one: row `row`
    // of the commands.
    void commandEntered(int row);
    // Enter or a double-click on row `row` of the places.
    void placeEntered(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Made from the window description.
    QLineEdit* field_ = nullptr;
    QListWidget* commands_ = nullptr;
    QListWidget* places_ = nullptr;
    QLabel* status_ = nullptr;
};

// The index window and its behaviour for the reader's window `owner`.
class CommandIndexFeature
    : public platform::ToolFeature<TCommandIndexWindow, behaviour::CommandIndexView, behaviour::CommandIndexing> {
public:
    CommandIndexFeature(QWidget* owner, behaviour::Form& form, core::TextView& memo, behaviour::FindDialog& findDialog);

private:
    class Control;
};
