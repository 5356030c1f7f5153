/*
 * Builds the fixed-size main window and routes its events to the form object that decides what
 * happens. The constructor creates the controls, then the behaviour that works on them, then the
 * connections, shortcuts and event filters; the handlers use behaviour_ without a check, so that
 * order has to stay. Chapter labels come from the chapter table and are paired with members and
 * click slots through a table of member pointers. Mouse clicks, keys and timer ticks end in short
 * slots or lambdas that make one call on the form.
 */
#include "Unit1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResource>
#include <QShortcut>

#include "chaptertable.h"
#include "form.h"
#include "formcontrols.h"
#include "label_accessible.h"
#include "vclstyle.h"

using platform::TLabel;
using platform::TPanel;

// Set only after createControls has finished, so code running while the controls are being built
// still sees the earlier value.
TForm1* Form1 = nullptr;

namespace {

void setPanelLook(TPanel* panel, const QFont& font) {
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, platform::clInfoBk);
    pal.setColor(QPalette::WindowText, platform::clWindowText);
    panel->setPalette(pal);
    panel->setFont(font);
}

TLabel* makeLabel(const char* name, const QString& caption, QWidget* parent, int left, int top, const QFont& font) {
    auto* label = new TLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(left, top);
    // The size follows from caption and font, so this has to come after setFont; a caption or font
    // changed later needs another adjustSize.
    label->adjustSize();
    return label;
}

// The background file as stored with the program (not copied).
QByteArray backgroundFile() { return QResource(QStringLiteral(":/background.jpg")).uncompressedData(); }

}  // namespace

// The behaviour over the window's controls.
struct TForm1::Behaviour {
    // Dereferences the dialog, the timer, both panels and Memo1, so all five must exist before a
    // Behaviour is made.
    Behaviour(TForm1& w)
        : findDialog(*w.FindDialog1), timer(*w.Timer1), pages(*w.Panel1, *w.Panel2),
          form(w.Memo1->model(), findDialog, boxes, timer, pages) {}
    // Members are built in the order declared, whatever the initializer list says. form takes the
    // four controls as arguments, so it stays last: it is built after them and destroyed before
    // them.
    FindDialogControl findDialog;
    BoxesControl boxes;
    TimerControl timer;
    PagesControl pages;
    behaviour::Form form;
};

// Pairs each chapter's entry name with the label member it fills and the slot its click calls.
// These are pointers to members, so the table needs no window and one static copy serves them all.
// Labels 20, 21 and 26 are left out because they are page headers and marks, which createControls
// makes by hand.
TForm1::EntryTable TForm1::entryTable() {
    using H = behaviour::EntryHandler<EntryControl>;
    static const H table[] = {
        {"Label1", {&TForm1::Label1, &TForm1::Label1Click}},    {"Label2", {&TForm1::Label2, &TForm1::Label2Click}},
        {"Label3", {&TForm1::Label3, &TForm1::Label3Click}},    {"Label4", {&TForm1::Label4, &TForm1::Label4Click}},
        {"Label5", {&TForm1::Label5, &TForm1::Label5Click}},    {"Label6", {&TForm1::Label6, &TForm1::Label6Click}},
        {"Label7", {&TForm1::Label7, &TForm1::Label7Click}},    {"Label8", {&TForm1::Label8, &TForm1::Label8Click}},
        {"Label9", {&TForm1::Label9, &TForm1::Label9Click}},    {"Label10", {&TForm1::Label10, &TForm1::Label10Click}},
        {"Label11", {&TForm1::Label11, &TForm1::Label11Click}}, {"Label12", {&TForm1::Label12, &TForm1::Label12Click}},
        {"Label13", {&TForm1::Label13, &TForm1::Label13Click}}, {"Label14", {&TForm1::Label14, &TForm1::Label14Click}},
        {"Label15", {&TForm1::Label15, &TForm1::Label15Click}}, {"Label16", {&TForm1::Label16, &TForm1::Label16Click}},
        {"Label17", {&TForm1::Label17, &TForm1::Label17Click}}, {"Label18", {&TForm1::Label18, &TForm1::Label18Click}},
        {"Label19", {&TForm1::Label19, &TForm1::Label19Click}}, {"Label22", {&TForm1::Label22, &TForm1::Label22Click}},
        {"Label23", {&TForm1::Label23, &TForm1::Label23Click}}, {"Label24", {&TForm1::Label24, &TForm1::Label24Click}},
        {"Label25", {&TForm1::Label25, &TForm1::Label25Click}}, {"Label27", {&TForm1::Label27, &TForm1::Label27Click}},
        {"Label28", {&TForm1::Label28, &TForm1::Label28Click}},
    };
    return table;
}

// The usual way in: it supplies the window's own table, while the constructor below accepts
// another one.
TForm1::TForm1(QWidget* parent) : TForm1(entryTable(), parent) {}

// FormCreate moves Panel2 onto Panel1, so it can run only after createControls has made both.
TForm1::TForm1(EntryTable entries, QWidget* parent) : QWidget(parent) {
    createControls(entries);
    Form1 = this;
    FormCreate();
}

TForm1::~TForm1() {
    // The controls outlive the behaviour by a moment: nothing reaches it now.
    Memo1->removeEventFilter(this);
    Button2->removeEventFilter(this);
    // Another window built later may have put itself into Form1; its pointer must survive this
    // one's end.
    if (Form1 == this) Form1 = nullptr;
}

// Creation order is part of the layout: siblings made later lie on top, and the behaviour at the
// end needs the finished controls.
void TForm1::createControls(EntryTable entries) {
    const auto entryControls = behaviour::bindEntries(entries);  // before anything is built
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"));
    // With CustomizeWindowHint the title bar gets just the parts listed here. The maximize button
    // is left out, which suits the fixed size set next.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(764, 546);
    setFont(platform::vclFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::clScrollBar);
    pal.setColor(QPalette::WindowText, platform::clWindowText);
    setPalette(pal);
    setAutoFillBackground(true);

    const QFont entryFont = platform::vclFont(QStringLiteral("Sylfaen"), 13);
    const QFont headerFont = platform::vclFont(QStringLiteral("Sylfaen"), 19, true);

    // Direct children in creation order, which is also their stacking order.
    ProgramIcon = new platform::TImage(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    // Larger than the window on every side: it spans -20 to 809 across and -320 to 577 down,
    // against a client area of 764 by 546, so no edge of the picture shows.
    ProgramIcon->setGeometry(-20, -320, 829, 897);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 169, 529);
    setPanelLook(Panel1, platform::vclFont(QStringLiteral("Arial"), 13));
    Panel1->setAccessibleName(QStringLiteral("Главы, страница 1"));

    Memo1 = new platform::TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(200, 8, 553, 529);
    {
        QPalette mp = Memo1->palette();
        mp.setColor(QPalette::Base, platform::clInfoBk);
        mp.setColor(QPalette::Text, platform::clWindowText);
        Memo1->setPalette(mp);
    }
    // The break is written as CR LF because that is the only form the text units treat as a line
    // break; a lone LF would read as a blank.
    Memo1->model().setText("\r\n");  // one empty line
    Memo1->setAccessibleName(QStringLiteral("Текст главы"));
    Memo1->setAttribute(Qt::WA_OpaquePaintEvent);  // frame and text cover it: nothing under it is painted

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // For now this lies across Memo1, which spans 200 to 753. The panel is hidden explicitly
    // below, so showing the window does not show it, and FormCreate moves it to Panel1's position.
    Panel2->setGeometry(232, 8, 169, 529);
    setPanelLook(Panel2, platform::vclFont(QStringLiteral("Sylfaen"), 13, true));
    Panel2->setAccessibleName(QStringLiteral("Главы, страница 2"));
    Panel2->hide();
    // Now that the panel and the text view lie over it: only the margins
    // they leave are worked out.
    ProgramIcon->setPicture(backgroundFile());

    UpDown1 = new platform::TUpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // This and Button2 sit in the top corners of the page panels. They are children of the window,
    // not of a panel, and are created after both, so they stay visible and on top whichever page
    // shows.
    UpDown1->setGeometry(8, 8, 33, 17);
    UpDown1->setRange(0, 100);
    UpDown1->setPosition(0);
    UpDown1->setCursor(Qt::PointingHandCursor);
    UpDown1->setAccessibleName(QStringLiteral("Листать страницы"));
    UpDown1->setArrowNames(QStringLiteral("Предыдущая страница"), QStringLiteral("Следующая страница"));

    Button2 = new QPushButton(QStringLiteral("Поиск"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Ends at 144 + 33 = 177, flush with the panel's right edge at 8 + 169.
    Button2->setGeometry(144, 8, 33, 17);
    Button2->setFont(platform::vclFont(QStringLiteral("Arial"), 9));
    Button2->setCursor(Qt::PointingHandCursor);
    Button2->setAutoDefault(false);
    Button2->setAccessibleDescription(QStringLiteral("Найти текст в открытой главе"));

    Timer1 = new platform::TTimer(10, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Armed the moment it is created; its first tick writes the about page.
    Timer1->start();
    FindDialog1 = new platform::TFindDialog(this);
    FindDialog1->setObjectName(QStringLiteral("FindDialog1"));

    // Page headers and marks.
    QWidget* page1 = Panel1->client();
    // Labels are parented to the panels' client widgets, so their coordinates count from there and
    // they appear and vanish with their page.
    QWidget* page2 = Panel2->client();
    Label20 = makeLabel("Label20", QStringLiteral("ГЛАВЫ"), page1, 40, 0, headerFont);
    Label21 = makeLabel("Label21", QStringLiteral("ГЛАВЫ"), page2, 40, 0, headerFont);
    Label26 = makeLabel("Label26", QStringLiteral("(с.2)"), page2, 112, 8, platform::vclFont(QStringLiteral("Sylfaen"), 11));
    Label45 = makeLabel("Label45", QStringLiteral("ДРУГОЕ"), page2, 40, 128, headerFont);
    // Looks like a chapter entry but is not in the entry table, so its cursor, pressable state and
    // click are set up separately.
    Label42 = makeLabel("Label42", QStringLiteral(" О справочнике"), page2, 5, 152, entryFont);
    Label42->setCursor(Qt::PointingHandCursor);
    platform::setPressable(Label42);  // a button for screen readers

    // The chapter entries, all from the chapter table, each wired to its own handler.
    for (std::size_t i = 0; i < reader::ChapterTable.size(); ++i) {
        const reader::ChapterEntry& e = reader::ChapterTable[i];
        // The temporary std::string lives until the call returns, which is enough because
        // makeLabel copies the name into a QString. The caption is passed with its length, so it
        // needs no terminator. The entry name becomes the object name that chapterLabel searches
        // for.
        TLabel* label = makeLabel(std::string(e.entry).c_str(), QString::fromUtf8(e.caption.data(), static_cast<qsizetype>(e.caption.size())),
                                  e.page == 1 ? page1 : page2, e.left, e.top, entryFont);
        label->setCursor(Qt::PointingHandCursor);
        platform::setPressable(label);
        // Stores the label in the member named by its table row. The same index reads the chapter
        // table and entryControls, so row i of both must describe the same chapter; otherwise a
        // label would get another chapter's slot.
        this->*entryControls[i].label = label;
        connect(label, &TLabel::clicked, this, entryControls[i].click);
    }

    // Keyboard focus: only the text and the Search button, text first.
    for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    // The loop above has just turned focus off for these two as well, so their policies must be
    // set after it. A control created after the loop would keep its own policy and could join the
    // Tab order.
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Button2->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Memo1, Button2);
    Memo1->setFocus();

    // What happens is decided by the behaviour. The focus it gives the text
    // brings the window forward too, so that the selection shows while the
    // find dialog stays open behind it.
    behaviour_ = std::make_unique<Behaviour>(*this);
    // Until this is set, the model's focus() does nothing. The lambda captures the window, which
    // owns Memo1 as a child.
    Memo1->model().setFocusRequest([this] {
        activateWindow();
        Memo1->setFocus(Qt::OtherFocusReason);
        // A Wayland compositor may refuse the activation (it only marks the
        // window): the selection then shows until the text has the focus.
        if (!Memo1->hasFocus() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            Memo1->showSelectionUntilFocused();
    });

    // Event wiring.
    connect(Label42, &TLabel::clicked, this, &TForm1::Label42Click);
    // The timer is already running, but timeouts are delivered by the event loop. As long as
    // nothing between the start and this line runs one, no tick is lost and none arrives before
    // behaviour_ exists.
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(UpDown1, &platform::TUpDown::clicked, this, &TForm1::UpDown1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(FindDialog1, &platform::TFindDialog::find, this, &TForm1::FindDialog1Find);
    connect(Memo1, &platform::TMemo::clicked, this, &TForm1::Memo1Click);
    connect(Memo1, &platform::TMemo::keyReleased, this, &TForm1::Memo1KeyUp);
    // Kept for the end because the event filters installed there use behaviour_ on the first key
    // press or loss of focus.
    wireKeys();
}

// Finds the label by the object name makeLabel gave it. The search is recursive, which it has to
// be since the labels sit inside the panels' client widgets; the result is null when no label has
// that name.
platform::TLabel* TForm1::chapterLabel(const reader::ChapterEntry& entry) const {
    return findChild<platform::TLabel*>(QString::fromLatin1(entry.entry.data(), static_cast<qsizetype>(entry.entry.size())));
}

// The keys the window adds to the mouse: chapters in page order, Search,
// Find Next again; Enter presses the focused Search button. Memo1 reports
// which keys it received, so that only their releases move the search start.
void TForm1::wireKeys() {
    // Takes a lambda or a member function, as connect accepts both with the window as context. The
    // window owns each QShortcut, and by default one fires only while its parent's window is
    // active.
    const auto shortcut = [this](QKeySequence keys, auto handler) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { behaviour_->form.nextChapter(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { behaviour_->form.previousChapter(); });
    // Uses the button's own slot, so the key and the mouse take the same path into the form.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &TForm1::Button2Click);
    shortcut(QKeySequence(Qt::Key_F3), [this] { behaviour_->form.findAgain(); });
    Memo1->installEventFilter(this);
    Button2->installEventFilter(this);
}

// Sees events before Memo1 and Button2 do. What concerns Memo1 is only reported and then passed
// on, so typing, caret movement and focus work as usual; only an Enter press on Button2 is
// consumed.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1) {
        if (event->type() == QEvent::KeyPress) behaviour_->form.textKeyDown(static_cast<QKeyEvent*>(event)->key());
        // Once focus has gone, the release of a key still held down is delivered elsewhere and
        // Memo1KeyUp never hears of it, so the form is told here.
        if (event->type() == QEvent::FocusOut) behaviour_->form.textFocusLost();
    } else if (watched == Button2 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Repeats are left out so
        // that holding the key down presses the button once.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            Button2->click();
            // Ends the event here, so the button does not handle the same press a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The handlers: each hands its event to the behaviour.
void TForm1::Label1Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label1")); }
// In these handlers the literal picks the chapter, not the label that was clicked. Handler,
// literal and row in entryTable must therefore agree: binding Label2Click to another label would
// still pass on the entry of Label2.
void TForm1::Label2Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label2")); }
void TForm1::Label3Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label3")); }
void TForm1::Label4Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label4")); }
void TForm1::Label5Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label5")); }
void TForm1::Label6Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label6")); }
void TForm1::Label7Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label7")); }
void TForm1::Label8Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label8")); }
void TForm1::Label9Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label9")); }
void TForm1::Label10Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label10")); }
void TForm1::Label11Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label11")); }
void TForm1::Label12Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label12")); }
void TForm1::Label13Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label13")); }
void TForm1::Label14Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label14")); }
void TForm1::Label15Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label15")); }
void TForm1::Label16Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label16")); }
void TForm1::Label17Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label17")); }
void TForm1::Label18Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label18")); }
void TForm1::Label19Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label19")); }
void TForm1::Label22Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label22")); }
void TForm1::Label23Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label23")); }
void TForm1::Label24Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label24")); }
void TForm1::Label25Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label25")); }
void TForm1::Label27Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label27")); }
void TForm1::Label28Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label28")); }

// Page 2 goes on page 1's place; only one of them shows at a time.
void TForm1::FormCreate() { Panel2->move(Panel1->x(), Panel1->y()); }

// The button argument is dropped, so both arrows lead to the same call and the form is not told
// which one was pressed.
void TForm1::UpDown1Click(platform::TUpDown::Button) { behaviour_->form.upDownClick(); }
// The form also holds this timer, through the TimerControl it was given in Behaviour.
void TForm1::Timer1Timer() { behaviour_->form.timerTick(); }
void TForm1::Label42Click() { behaviour_->form.aboutClick(); }
void TForm1::Memo1Click() { behaviour_->form.textClick(); }
// The counterpart of textKeyDown in eventFilter: the form gets the press from there and the
// release from here, both as plain key codes without modifiers.
void TForm1::Memo1KeyUp(int key, Qt::KeyboardModifiers) { behaviour_->form.textKeyUp(key); }
// Reached by a click on Button2, by Ctrl+F, and by Enter through the click that eventFilter makes.
void TForm1::Button2Click() { behaviour_->form.searchClick(); }
// Serves the find dialog's own signal; F3 goes to findAgain instead and does not pass through
// here.
void TForm1::FindDialog1Find() { behaviour_->form.findNext(); }
