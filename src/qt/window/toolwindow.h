// What the reader's modeless windows on Qt have in common: a dialog owned by
// the reader's window (above it, no task-bar entry of its own), titled and
// sized from its window description, whose controls take the focus in a
// fixed order and whose behaviour is handed functions to run on the window's
// thread; the feature that ties such a window to its behaviour; and the
// conversions of the program's texts.
#pragma once

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "behaviour/searchall.h"
#include "behaviour/windowdescription.h"

namespace platform {

// The window flags of such a window: a title and a close box.
inline constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Such a window, made with kToolWindowFlags, named, titled and sized from
// `description`; it stays modeless. Once its controls are made it is told
// their Tab order: only those controls take the focus (the window itself
// and its status line never do), and they are told so again each time the
// window is shown, since its owner may have taken the focus from all its
// descendants meanwhile.
class ToolWindow : public QDialog {
    Q_OBJECT
public:
    ToolWindow(QWidget* owner, const behaviour::DialogDescription& description);

protected:
    void setKeyboardOrder(QList<QWidget*> order, QWidget* status);
    void showEvent(QShowEvent* event) override;

private:
    void takeKeyboardOrder();

    QList<QWidget*> keyboardOrder_;
    QWidget* statusLine_ = nullptr;
};

// Hands a function from any thread to `window`'s thread; one that arrives
// after the window is gone is dropped.
behaviour::PostToWindowThread postTo(QObject* window);

// A window shown already is raised and activated and `field` takes the
// focus: true then; false for a hidden one, which is to be presented.
bool bringBack(QWidget& window, QWidget* field);

// A window of the reader's window and the behaviour that decides what its
// controls do: `View` is the behaviour's view of the window, `connections`
// the window's signals to the behaviour.
template <class Window, class View, class Behaviour>
class ToolFeature {
public:
    ToolFeature(const ToolFeature&) = delete;
    ToolFeature& operator=(const ToolFeature&) = delete;

    Window* window() const { return window_; }
    Behaviour& behaviour() { return *behaviour_; }

protected:
    explicit ToolFeature(Window* window) : window_(window) {}
    // The window outlives this object by a moment: nothing of it reaches the
    // behaviour now. Work under way (and its thread) stops with the behaviour.
    ~ToolFeature() {
        for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
        behaviour_.reset();
    }

    Window* window_;  // owned by the owner window, as its child
    std::unique_ptr<View> view_;
    std::unique_ptr<Behaviour> behaviour_;
    std::vector<QMetaObject::Connection> connections_;
};

inline QString toQString(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
// The program's own texts (UTF-8).
inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace platform
