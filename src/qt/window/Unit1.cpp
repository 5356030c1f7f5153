#include "qt/window/Unit1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResource>

#include <string_view>
#include <utility>

#include "behaviour/form.h"
#include "behaviour/printsource.h"
#include "behaviour/vocabulary.h"
#include "behaviour/windowdescription.h"
#include "qt/controls/desktopcolours.h"
#include "qt/controls/fontsandcolours.h"
#include "qt/window/commandindex.h"
#include "qt/window/formcontrols.h"
#include "qt/window/keys.h"
#include "qt/window/print.h"
#include "qt/window/searchall.h"
#include "qt/window/textmenu.h"
#include "reader/chaptertable.h"

using platform::TLabel;
using platform::TPanel;

TForm1* Form1 = nullptr;

namespace {

QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A control's look from its description: place (or, with no size, sized to
// its caption), font, cursor, colours and visibility.
void applyDescription(QWidget* widget, const behaviour::ControlDescription& c, const platform::WindowColours& colours) {
    widget->setObjectName(qs(c.name));
    if (!c.font.face.empty()) widget->setFont(platform::vclFont(c.font));
    if (c.place.width > 0) {
        widget->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
    } else {
        widget->move(c.place.left, c.place.top);
        widget->adjustSize();
    }
    if (c.cursor == behaviour::Cursor::Hand) widget->setCursor(Qt::PointingHandCursor);
    const QPalette::ColorRole background = c.kind == behaviour::ControlKind::Memo ? QPalette::Base : QPalette::Window;
    const QPalette::ColorRole text = c.kind == behaviour::ControlKind::Memo ? QPalette::Text : QPalette::WindowText;
    if (c.kind == behaviour::ControlKind::Panel || c.kind == behaviour::ControlKind::Memo) {
        QPalette pal = widget->palette();
        pal.setColor(background, platform::systemColour(c.colour, colours));
        pal.setColor(text, platform::systemColour(behaviour::Form1Description.textColour, colours));
        if (c.kind == behaviour::ControlKind::Memo) {
            pal.setColor(QPalette::Highlight, colours.highlight);
            pal.setColor(QPalette::HighlightedText, colours.highlightedText);
        }
        widget->setPalette(pal);
    }
    if (!c.visible) widget->hide();
}

// The background file as stored with the program (not copied).
QByteArray backgroundFile() { return QResource(QStringLiteral(":/background.jpg")).uncompressedData(); }

}  // namespace

// The behaviour over the window's controls.
struct TForm1::Behaviour {
    Behaviour(TForm1& w)
        : findDialog(*w.FindDialog1),
          timer(*w.Timer1),
          pages(*w.Panel1, *w.Panel2),
          form(w.Memo1->model(), findDialog, boxes, timer, pages),
          textMenuControl(w, *w.Memo1, form),
          searchAll(&w, form, w.Memo1->model(), findDialog, w.Memo1),
          printing(w, boxes, printSource(w)) {
        textMenuControl.menu().setSearchAll({[this] { searchAll.behaviour().open(); },
                                             [this] { searchAll.behaviour().nextRow(); },
                                             [this] { searchAll.behaviour().previousRow(); }});
        textMenuControl.menu().setPrint([this] { printing.print(); });
        textMenuControl.menu().setNavigation({[this](bool atCaret) { textMenuControl.openSections(atCaret); },
                                              [this, &w] {
                                                  // Made when first asked for: start-up does not pay for it.
                                                  if (!commandIndex)
                                                      commandIndex = std::make_unique<CommandIndexFeature>(
                                                          &w, form, w.Memo1->model(), findDialog);
                                                  commandIndex->behaviour().open();
                                              }});
    }
    // What the view shows, as it prints.
    PrintControl::Source printSource(TForm1& w) {
        core::TextModel& view = w.Memo1->model();
        return {[this, &view](bool selectionOnly) {
                    return behaviour::print::printText(view, form.textSize().onAboutPage(), selectionOnly);
                },
                [this] { return behaviour::print::printHeader(form.textSize().onAboutPage(), form.shownEntry()); },
                [&view] { return view.selLength() > 0; },
                // The view's font is the monospace one while it shows it.
                [&w] { return w.Memo1->font().family(); }};
    }
    FindDialogControl findDialog;
    BoxesControl boxes;
    TimerControl timer;
    PagesControl pages;
    behaviour::Form form;
    TextMenuControl textMenuControl;                    // text size and context menu
    SearchAllFeature searchAll;                         // the window "Поиск по всем главам"
    PrintControl printing;                              // Ctrl+P, "Печать…"
    std::unique_ptr<CommandIndexFeature> commandIndex;  // the window "Указатель команд", once opened
};

namespace {
// The labels that are no chapter entries.
const std::pair<std::string_view, platform::TLabel * TForm1::*> kOtherLabels[] = {
    {"Label20", &TForm1::Label20}, {"Label21", &TForm1::Label21}, {"Label26", &TForm1::Label26},
    {"Label45", &TForm1::Label45}, {"Label42", &TForm1::Label42},
};
}  // namespace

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

TForm1::TForm1(QWidget* parent) : TForm1(entryTable(), parent) {}

TForm1::TForm1(EntryTable entries, QWidget* parent) : QWidget(parent) {
    createControls(entries);
    Form1 = this;
    behaviour_->form.start();
    FormCreate();
}

TForm1::~TForm1() {
    // The controls outlive the behaviour by a moment: nothing reaches it now.
    Memo1->removeEventFilter(this);
    Button2->removeEventFilter(this);
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::createControls(EntryTable entries) {
    const auto entryControls = behaviour::bindEntries(entries);  // before anything is built
    const behaviour::WindowDescription& window = behaviour::Form1Description;
    setObjectName(qs(window.name));
    setWindowTitle(qs(window.caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(window.clientWidth, window.clientHeight);
    setFont(platform::vclFont(window.font));
    // The classic system colours, or the desktop's in a dark or
    // high-contrast scheme.
    const platform::WindowColours colours = platform::desktopColours();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::systemColour(window.colour, colours));
    pal.setColor(QPalette::WindowText, platform::systemColour(window.textColour, colours));
    setPalette(pal);
    setAutoFillBackground(true);

    // The controls in the description's order: the direct children's order of
    // creation is also their stacking order.
    for (const behaviour::ControlDescription& c : behaviour::Form1Controls) createControl(c, colours);

    // The chapter entries, all from the chapter table, each wired to its own handler.
    for (std::size_t i = 0; i < reader::ChapterTable.size(); ++i) {
        const reader::ChapterEntry& e = reader::ChapterTable[i];
        auto* label = new TLabel(qs(e.caption), (e.page == 1 ? Panel1 : Panel2)->client());
        label->setObjectName(qs(e.entry));
        label->setFont(platform::vclFont(behaviour::entryFont(e.entry)));
        label->move(e.left, e.top);
        label->adjustSize();
        if (behaviour::kEntryCursor == behaviour::Cursor::Hand) label->setCursor(Qt::PointingHandCursor);
        platform::setPressable(label);  // a button for screen readers
        this->*entryControls[i].label = label;
        connect(label, &TLabel::clicked, this, entryControls[i].click);
    }

    // What only this platform adds: names for screen readers, how the text
    // view and the button draw.
    Panel1->setAccessibleName(qs(behaviour::kPage1Name));
    Panel2->setAccessibleName(qs(behaviour::kPage2Name));
    Memo1->setAccessibleName(qs(behaviour::kTextName));
    Memo1->setAttribute(Qt::WA_OpaquePaintEvent);  // frame and text cover it: nothing under it is painted
    UpDown1->setAccessibleName(qs(behaviour::kUpDownName));
    UpDown1->setArrowNames(qs(behaviour::kPreviousPageName), qs(behaviour::kNextPageName));
    Button2->setAutoDefault(false);
    Button2->setAccessibleDescription(qs(behaviour::kSearchButtonDescription));
    // Now that the panels and the text view lie over it: only the margins
    // they leave are worked out.
    ProgramIcon->setPicture(backgroundFile());

    // Keyboard focus: only the tab stops, in the description's order, the
    // first one focused.
    for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    QWidget* previousStop = nullptr;
    for (const behaviour::ControlDescription& c : behaviour::Form1Controls) {
        if (!c.tabStop) continue;
        auto* stop = findChild<QWidget*>(qs(c.name));
        stop->setFocusPolicy(Qt::StrongFocus);
        if (previousStop) {
            setTabOrder(previousStop, stop);
        } else {
            stop->setFocus();
        }
        previousStop = stop;
    }

    // What happens is decided by the behaviour. The focus it gives the text
    // brings the window forward too, so that the selection shows while the
    // find dialog stays open behind it.
    behaviour_ = std::make_unique<Behaviour>(*this);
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
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(UpDown1, &platform::TUpDown::clicked, this, &TForm1::UpDown1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(FindDialog1, &platform::TFindDialog::find, this, &TForm1::FindDialog1Find);
    connect(Memo1, &platform::TMemo::clicked, this, &TForm1::Memo1Click);
    connect(Memo1, &platform::TMemo::keyReleased, this, &TForm1::Memo1KeyUp);
    wireKeys();
}

void TForm1::createControl(const behaviour::ControlDescription& c, const platform::WindowColours& colours) {
    using behaviour::ControlKind;
    QWidget* parent = c.parent == "Panel1" ? Panel1->client() : c.parent == "Panel2" ? Panel2->client() : this;
    QWidget* widget = nullptr;
    switch (c.kind) {
    case ControlKind::Image: widget = ProgramIcon = new platform::TImage(parent); break;
    case ControlKind::Panel: widget = (c.name == "Panel1" ? Panel1 : Panel2) = new TPanel(parent); break;
    case ControlKind::Memo: widget = Memo1 = new platform::TMemo(parent); break;
    case ControlKind::UpDown:
        widget = UpDown1 = new platform::TUpDown(parent);
        UpDown1->setRange(behaviour::kUpDownMin, behaviour::kUpDownMax);
        UpDown1->setPosition(behaviour::kUpDownStart);
        break;
    case ControlKind::Button: widget = Button2 = new QPushButton(qs(c.caption), parent); break;
    case ControlKind::Label: {
        auto* label = new TLabel(qs(c.caption), parent);
        if (c.cursor == behaviour::Cursor::Hand) platform::setPressable(label);  // a button for screen readers
        for (const auto& [name, member] : kOtherLabels)
            if (name == c.name) this->*member = label;
        widget = label;
        break;
    }
    case ControlKind::Timer:
        Timer1 = new platform::TTimer(behaviour::kTimer1Interval, this);
        Timer1->setObjectName(qs(c.name));
        return;
    case ControlKind::FindDialog:
        FindDialog1 = new platform::TFindDialog(this);
        FindDialog1->setObjectName(qs(c.name));
        return;
    }
    applyDescription(widget, c, colours);
}

platform::TLabel* TForm1::chapterLabel(const reader::ChapterEntry& entry) const {
    return findChild<platform::TLabel*>(
        QString::fromLatin1(entry.entry.data(), static_cast<qsizetype>(entry.entry.size())));
}

// The keys the window adds to the mouse, all from the key map; Enter presses
// the focused Search button. Memo1 reports which keys it received, so that
// only their releases move the search start.
void TForm1::wireKeys() {
    qtkeys::bindKeyMap(*this, [this](behaviour::Command command) { textMenu().run(command); });
    Memo1->installEventFilter(this);
    Button2->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1) {
        if (event->type() == QEvent::KeyPress) behaviour_->form.textKeyDown(static_cast<QKeyEvent*>(event)->key());
        if (event->type() == QEvent::FocusOut) behaviour_->form.textFocusLost();
    } else if (watched == Button2 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            Button2->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The handlers: each hands its event to the behaviour.
behaviour::TextMenu& TForm1::textMenu() { return behaviour_->textMenuControl.menu(); }
PrintControl& TForm1::printing() { return behaviour_->printing; }

void TForm1::Label1Click() { behaviour_->form.chapterClick(behaviour::chapterEntry("Label1")); }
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

void TForm1::UpDown1Click(platform::TUpDown::Button) { behaviour_->form.upDownClick(); }
void TForm1::Timer1Timer() { behaviour_->form.timerTick(); }
void TForm1::Label42Click() { behaviour_->form.aboutClick(); }
void TForm1::Memo1Click() { behaviour_->form.textClick(); }
void TForm1::Memo1KeyUp(int key, Qt::KeyboardModifiers) { behaviour_->form.textKeyUp(key); }
void TForm1::Button2Click() { behaviour_->form.searchClick(); }
void TForm1::FindDialog1Find() { behaviour_->form.findNext(); }
