#include "Unit1.h"

#include <QResource>

#include "aboutrows.h"
#include "chaptertable.h"
#include "cp1251.h"
#include "guard.h"
#include "label_accessible.h"
#include "loadchapter.h"
#include "messages.h"
#include "searchpos.h"
#include "searchstep.h"
#include "vclstyle.h"

using platform::TLabel;
using platform::TPanel;

TForm1* Form1 = nullptr;

namespace {

// Where the find dialog opens: left of Memo1 + 129, top of Memo1 + 124,
// taken as screen coordinates.
constexpr QPoint kFindDialogPlace{200 + 129, 8 + 124};

// Longest find text the dialog takes.
constexpr int kFindTextMax = 255;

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
    label->adjustSize();
    return label;
}

// The background file as stored with the program (not copied).
QByteArray backgroundFile() { return QResource(QStringLiteral(":/background.jpg")).uncompressedData(); }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    createControls();
    FormCreate();
}

void TForm1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"));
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
    Memo1->model().setText("\r\n");  // one empty line
    Memo1->setAccessibleName(QStringLiteral("Текст главы"));
    Memo1->setAttribute(Qt::WA_OpaquePaintEvent);  // frame and text cover it: nothing under it is painted

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(232, 8, 169, 529);
    setPanelLook(Panel2, platform::vclFont(QStringLiteral("Sylfaen"), 13, true));
    Panel2->setAccessibleName(QStringLiteral("Главы, страница 2"));
    Panel2->hide();
    // Now that the panel and the text view lie over it: only the margins
    // they leave are worked out.
    ProgramIcon->setPicture(backgroundFile());

    UpDown1 = new platform::TUpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(8, 8, 33, 17);
    UpDown1->setRange(0, 100);
    UpDown1->setPosition(0);
    UpDown1->setCursor(Qt::PointingHandCursor);
    UpDown1->setAccessibleName(QStringLiteral("Листать страницы"));

    Button2 = new QPushButton(QStringLiteral("Поиск"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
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
    QWidget* page2 = Panel2->client();
    Label20 = makeLabel("Label20", QStringLiteral("ГЛАВЫ"), page1, 40, 0, headerFont);
    Label21 = makeLabel("Label21", QStringLiteral("ГЛАВЫ"), page2, 40, 0, headerFont);
    Label26 = makeLabel("Label26", QStringLiteral("(с.2)"), page2, 112, 8, platform::vclFont(QStringLiteral("Sylfaen"), 11));
    Label45 = makeLabel("Label45", QStringLiteral("ДРУГОЕ"), page2, 40, 128, headerFont);
    Label42 = makeLabel("Label42", QStringLiteral(" О справочнике"), page2, 5, 152, entryFont);
    Label42->setCursor(Qt::PointingHandCursor);
    platform::setPressable(Label42);  // a button for screen readers

    // The chapter entries, all from the chapter table.
    TLabel** targets[] = {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,  &Label9,
                        &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16, &Label17, &Label18,
                        &Label19, &Label22, &Label23, &Label24, &Label25, &Label27, &Label28};
    const char* slotNames[] = {"Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7",
                               "Label8",  "Label9",  "Label10", "Label11", "Label12", "Label13", "Label14",
                               "Label15", "Label16", "Label17", "Label18", "Label19", "Label22", "Label23",
                               "Label24", "Label25", "Label27", "Label28"};
    for (const reader::ChapterEntry& e : reader::ChapterTable) {
        TLabel* label = makeLabel(std::string(e.entry).c_str(), QString::fromUtf8(e.caption.data(), static_cast<qsizetype>(e.caption.size())),
                                  e.page == 1 ? page1 : page2, e.left, e.top, entryFont);
        label->setCursor(Qt::PointingHandCursor);
        platform::setPressable(label);
        for (std::size_t i = 0; i < std::size(slotNames); ++i)
            if (e.entry == slotNames[i]) *targets[i] = label;
    }

    // Keyboard focus: only the text and the Search button, text first.
    for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Button2->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Memo1, Button2);
    Memo1->setFocus();

    // Event wiring.
    connect(Label1, &TLabel::clicked, this, &TForm1::Label1Click);
    connect(Label2, &TLabel::clicked, this, &TForm1::Label2Click);
    connect(Label3, &TLabel::clicked, this, &TForm1::Label3Click);
    connect(Label4, &TLabel::clicked, this, &TForm1::Label4Click);
    connect(Label5, &TLabel::clicked, this, &TForm1::Label5Click);
    connect(Label6, &TLabel::clicked, this, &TForm1::Label6Click);
    connect(Label7, &TLabel::clicked, this, &TForm1::Label7Click);
    connect(Label8, &TLabel::clicked, this, &TForm1::Label8Click);
    connect(Label9, &TLabel::clicked, this, &TForm1::Label9Click);
    connect(Label10, &TLabel::clicked, this, &TForm1::Label10Click);
    connect(Label11, &TLabel::clicked, this, &TForm1::Label11Click);
    connect(Label12, &TLabel::clicked, this, &TForm1::Label12Click);
    connect(Label13, &TLabel::clicked, this, &TForm1::Label13Click);
    connect(Label14, &TLabel::clicked, this, &TForm1::Label14Click);
    connect(Label15, &TLabel::clicked, this, &TForm1::Label15Click);
    connect(Label16, &TLabel::clicked, this, &TForm1::Label16Click);
    connect(Label17, &TLabel::clicked, this, &TForm1::Label17Click);
    connect(Label18, &TLabel::clicked, this, &TForm1::Label18Click);
    connect(Label19, &TLabel::clicked, this, &TForm1::Label19Click);
    connect(Label22, &TLabel::clicked, this, &TForm1::Label22Click);
    connect(Label23, &TLabel::clicked, this, &TForm1::Label23Click);
    connect(Label24, &TLabel::clicked, this, &TForm1::Label24Click);
    connect(Label25, &TLabel::clicked, this, &TForm1::Label25Click);
    connect(Label27, &TLabel::clicked, this, &TForm1::Label27Click);
    connect(Label28, &TLabel::clicked, this, &TForm1::Label28Click);
    connect(Label42, &TLabel::clicked, this, &TForm1::Label42Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(UpDown1, &platform::TUpDown::clicked, this, &TForm1::UpDown1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(FindDialog1, &platform::TFindDialog::find, this, &TForm1::FindDialog1Find);
    connect(Memo1, &platform::TMemo::clicked, this, &TForm1::Memo1Click);
    connect(Memo1, &platform::TMemo::keyReleased, this, &TForm1::Memo1KeyUp);
}

platform::TLabel* TForm1::chapterLabel(const reader::ChapterEntry& entry) const {
    return findChild<platform::TLabel*>(QString::fromLatin1(entry.entry.data(), static_cast<qsizetype>(entry.entry.size())));
}

// Chapter entries: each loads its own file from the chapter table.
void TForm1::loadEntry(const char* entry) {
    platform::guarded([&] {
        const reader::ChapterEntry* chapter = reader::findChapter(entry);
        if (chapter) reader::LoadChapter(Memo1->model(), chapter->file);
    });
}

void TForm1::Label1Click() { loadEntry("Label1"); }
void TForm1::Label2Click() { loadEntry("Label2"); }
void TForm1::Label3Click() { loadEntry("Label3"); }
void TForm1::Label4Click() { loadEntry("Label4"); }
void TForm1::Label5Click() { loadEntry("Label5"); }
void TForm1::Label6Click() { loadEntry("Label6"); }
void TForm1::Label7Click() { loadEntry("Label7"); }
void TForm1::Label8Click() { loadEntry("Label8"); }
void TForm1::Label9Click() { loadEntry("Label9"); }
void TForm1::Label10Click() { loadEntry("Label10"); }
void TForm1::Label11Click() { loadEntry("Label11"); }
void TForm1::Label12Click() { loadEntry("Label12"); }
void TForm1::Label13Click() { loadEntry("Label13"); }
void TForm1::Label14Click() { loadEntry("Label14"); }
void TForm1::Label15Click() { loadEntry("Label15"); }
void TForm1::Label16Click() { loadEntry("Label16"); }
void TForm1::Label17Click() { loadEntry("Label17"); }
void TForm1::Label18Click() { loadEntry("Label18"); }
void TForm1::Label19Click() { loadEntry("Label19"); }
void TForm1::Label22Click() { loadEntry("Label22"); }
void TForm1::Label23Click() { loadEntry("Label23"); }
void TForm1::Label24Click() { loadEntry("Label24"); }
void TForm1::Label25Click() { loadEntry("Label25"); }
void TForm1::Label27Click() { loadEntry("Label27"); }
void TForm1::Label28Click() { loadEntry("Label28"); }

// Page 2 goes on page 1's place; only one of them shows at a time.
void TForm1::FormCreate() {
    platform::guarded([&] { Panel2->move(Panel1->x(), Panel1->y()); });
}

void TForm1::ShowPage() {
    if (!Panel1->isHidden()) {
        Panel1->hide();
        Panel2->show();
    } else {
        Panel1->show();
        Panel2->hide();
    }
}

void TForm1::UpDown1Click(platform::TUpDown::Button) {
    platform::guarded([&] { ShowPage(); });
}

// The about page: written by the timer's tick, brought back by its entry.
void TForm1::Timer1Timer() {
    platform::guarded([&] {
        about::writeAboutPage(Memo1->model());
        Timer1->disarm();
    });
}

void TForm1::Label42Click() {
    platform::guarded([&] {
        Timer1->arm();
        Memo1->model().clear();
    });
}

// Search.
void TForm1::Memo1Click() {
    platform::guarded([&] { SearchPos = Memo1->selStart(); });
}

void TForm1::Memo1KeyUp(int, Qt::KeyboardModifiers) {
    platform::guarded([&] { SearchPos = Memo1->selStart(); });
}

void TForm1::Button2Click() {
    platform::guarded([&] {
        SearchPos = Memo1->selStart();
        // The selected characters as they stand, line breaks included, so
        // that the term finds this very text again.
        const std::u16string selected = core::cp1251::decode(Memo1->selText().substr(0, kFindTextMax));
        FindDialog1->setFindText(QString::fromUtf16(selected.data(), static_cast<qsizetype>(selected.size())));
        FindDialog1->setPosition(kFindDialogPlace);
        FindDialog1->execute();
    });
}

void TForm1::FindDialog1Find() {
    platform::guarded([&] {
        const QString term = FindDialog1->findText();
        const std::u16string_view typed(reinterpret_cast<const char16_t*>(term.utf16()), static_cast<std::size_t>(term.size()));
        const bool found = search::searchStep(Memo1->model(), SearchPos, typed, FindDialog1->matchCase());
        if (!found) {
            const QString question = QStringLiteral("Текст ") + QLatin1Char('"') + term + QLatin1Char('"') +
                                     QStringLiteral(" не найден. Продолжить поиск ?");
            if (platform::askConfirm(question) != platform::Answer::Yes) FindDialog1->closeDialog();
        }
        // The focus goes to the text, which activates the main window: the
        // selection shows, and the dialog stays open behind it.
        activateWindow();
        Memo1->setFocus(Qt::OtherFocusReason);
    });
}
