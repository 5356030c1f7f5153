// The clickable controls as screen readers see them.
//
// A TLabel marked pressable (a chapter entry) is a button named by its
// caption, whose press action emits clicked() just as a mouse click does;
// other labels are static text. The arrow pair (TUpDown) is a group with two
// buttons, named as the window names the arrows (TUpDown::setArrowNames),
// whose press actions step like a mouse press on that arrow.
//
// Actions run from the event loop, a moment after they are asked for, the
// way Qt's own buttons answer theirs: the caller gets its answer at once even
// when the click opens a modal box. Like the mouse, they do nothing to a
// control that is hidden, disabled or behind a modal window.
#pragma once

class QAccessibleInterface;

namespace platform {

class TLabel;
class TUpDown;

// Marks a label as one that acts when clicked.
void setPressable(TLabel* label, bool pressable = true);
bool isPressable(const TLabel* label);

// The interfaces installAccessibility() gives these controls.
QAccessibleInterface* makeLabelAccessible(TLabel* label);
QAccessibleInterface* makeUpDownAccessible(TUpDown* updown);

}  // namespace platform
