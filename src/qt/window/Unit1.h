// TForm1: the reader's one window. The constructor builds every control from
// the window description (places, sizes, fonts, colours, stacking and tab
// order) and wires each event to its handler; the handlers hand the event to
// the window's behaviour (behaviour::Form), which decides what happens.
#pragma once

#include <memory>
#include <span>

#include <QWidget>

#include "behaviour/entries.h"
#include "behaviour/textmenu.h"
#include "qt/controls/controls.h"
#include "qt/controls/updown.h"
#include "qt/textview/memo.h"
#include "qt/window/finddialog.h"

namespace platform {
struct WindowColours;
}
namespace reader {
struct ChapterEntry;
}
namespace behaviour {
struct ControlDescription;
}

class PrintControl;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // A chapter entry's label and its click handler.
    struct EntryControl {
        platform::TLabel* TForm1::*label = nullptr;
        void (TForm1::*click)() = nullptr;
    };
    using EntryTable = std::span<const behaviour::EntryHandler<EntryControl>>;
    // The window's own table: every entry of ChapterTable with its label and handler.
    static EntryTable entryTable();

    explicit TForm1(QWidget* parent = nullptr);
    // The window with its entries wired from `entries`. Refuses to start,
    // with std::logic_error naming the entry, when an entry of ChapterTable
    // has no handler there (or two, or one names no entry).
    explicit TForm1(EntryTable entries, QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, in the order the window declares them.
    platform::TPanel* Panel1;
    platform::TLabel* Label1;
    platform::TMemo* Memo1;
    platform::TLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12, *Label13, *Label14, *Label15, *Label16, *Label17;
    platform::TTimer* Timer1;
    platform::TLabel* Label20;
    platform::TImage* ProgramIcon;
    platform::TLabel *Label22, *Label23;
    platform::TUpDown* UpDown1;
    platform::TPanel* Panel2;
    platform::TLabel *Label42, *Label45, *Label19, *Label21;
    platform::TFindDialog* FindDialog1;
    QPushButton* Button2;
    platform::TLabel *Label25, *Label24, *Label18, *Label26, *Label27, *Label28;

    // The chapter entry label of `entry` ("Label15").
    platform::TLabel* chapterLabel(const reader::ChapterEntry& entry) const;
    // The text view's context menu (its actions may be extended).
    behaviour::TextMenu& textMenu();
    // Printing what the view shows (Ctrl+P, "Печать…").
    PrintControl& printing();

public slots:
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void Label7Click();
    void Label8Click();
    void Label9Click();
    void Label10Click();
    void Label11Click();
    void Label12Click();
    void Label13Click();
    void Label14Click();
    void Label15Click();
    void Label16Click();
    void Label17Click();
    void Timer1Timer();
    void Label22Click();
    void Label23Click();
    void UpDown1Click(platform::TUpDown::Button button);
    void FormCreate();
    void Label42Click();
    void Label19Click();
    void Label24Click();
    void Button2Click();
    void FindDialog1Find();
    void Memo1Click();
    void Memo1KeyUp(int key, Qt::KeyboardModifiers shift);
    void Label18Click();
    void Label25Click();
    void Label27Click();
    void Label28Click();

protected:
    // Key presses and focus loss of Memo1, Enter on Button2.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls(EntryTable entries);
    void createControl(const behaviour::ControlDescription& control, const platform::WindowColours& colours);
    void wireKeys();

    struct Behaviour;  // the behaviour and the controls it sees
    std::unique_ptr<Behaviour> behaviour_;
};

// The program's one window, set when it is created.
extern TForm1* Form1;
