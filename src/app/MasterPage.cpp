/*
 * Assembles the shell from top to bottom: the app bar with a hit counter and the language button,
 * a stack of six tab pages, and the bottom bar. A tap on the bar goes through selectTab, which
 * moves the stack and the bar together and tells the map page when it is shown or hidden. A
 * language toggle and a theme change both end in rebuild, which pushes the change into the app
 * bar, the bar, every page and the parent widget.
 */
#include "app/MasterPage.h"

#include "kit/AppBar.h"
#include "app/BottomNavBar.h"
#include "core/GlobalData.h"
#include "app/LanguageButton.h"
#include "kit/Page.h"
#include "map/ui/GridLocatorPage.h"
#include "app/PlaceholderPage.h"
#include "n2yo/ui/ApiHitCounterBar.h"
#include "pages/ui/AboutPage.h"
#include "passes/ui/HomePage.h"
#include "passes/ui/PrepareFieldTripPage.h"
#include "qso/ui/HomePage2.h"
#include "settings/ChangeNotifier.h"
#include "settings/ui/SettingsPage.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Built once and shared. The order must match the cases in _buildPage, and the trailing true draws
// the second satellite glyph outlined.
const QList<BottomNavBar::Item>& tabs()
{
    static const QList<BottomNavBar::Item> items{
        {QStringLiteral("public"), QStringLiteral("Map"), QStringLiteral("خريطة")},
        {QStringLiteral("satellite_alt"), QStringLiteral("One Sat"), QStringLiteral("محطة واحدة")},
        {QStringLiteral("satellite_alt"), QStringLiteral("Many Sats "), QStringLiteral("عدة محطات"), true},
        {QStringLiteral("message"), QStringLiteral("New QSO"), QStringLiteral("جديد QSO")},
        {QStringLiteral("settings"), QStringLiteral("My Settings"), QStringLiteral("اعداداتي")},
        {QStringLiteral("info"), QStringLiteral("About"), QStringLiteral("عن التطبيق")},
    };
    return items;
}

QString titleText()
{
    return isEnglish ? QStringLiteral("Orbiqa") : QStringLiteral("أوربيكا");
}

}  // namespace

MasterPage::MasterPage(QWidget* parent)
    : QWidget(parent),
      _appBar(new AppBar(this)),
      _language(new LanguageButton(this)),
      _stack(new QStackedWidget(this)),
      _nav(new BottomNavBar(tabs(), this))
{
    // The hit counter is parented to the app bar, which takes ownership of it.
    _appBar->setLeadingWidget(new ApiHitCounterBar(_appBar));
    _appBar->addAction(_language);
    connect(_language, &QAbstractButton::clicked, this, &MasterPage::toggleLanguage);

    // Every page is built up front and stays in the stack, so a page keeps its state while another
    // tab is shown.
    for (int i = 0; i < kTabCount; ++i)
        _stack->addWidget(_buildPage(i));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_appBar);
    layout->addWidget(_stack, 1);
    layout->addWidget(_nav);

    // The bar only emits tapped; selectTab then hands the index back to the bar through
    // setCurrentIndex.
    connect(_nav, &BottomNavBar::tapped, this, &MasterPage::selectTab);
    connect(&ThemeNotifier(), &ChangeNotifier::changed, this, &MasterPage::rebuild);
    // _selectedIndex already starts at 0, so this call counts as unchanged: no
    // selectedIndexChanged signal and no setTabVisible call on the map page.
    selectTab(0);
    rebuild();
}

MasterPage::~MasterPage() = default;

Page* MasterPage::_buildPage(int index)
{
    switch (index) {
    case 0: return new GridLocatorPage;
    case 1: return new HomePage;
    case 2: return new PrepareFieldTripPage;
    case 3: return new HomePage2;
    case 4: return new SettingsPage;
    case 5: return new AboutPage;
    default: break;
    }
    // Only indices outside 0 to 5 reach the placeholder. Its label lambda looks up the tab list
    // again on each call, so the text follows the language.
    return new PlaceholderPage([index] { return isEnglish ? tabs()[index].english : tabs()[index].arabic; });
}

Page* MasterPage::page(int index) const
{
    // Each widget in the stack comes from _buildPage, which justifies the static_cast; an index
    // outside the stack gives nullptr.
    return static_cast<Page*>(_stack->widget(index));
}

void MasterPage::selectTab(int index)
{
    // Indices outside 0 to 5 are ignored.
    if (index < 0 || index >= kTabCount)
        return;
    const bool changed = index != _selectedIndex;
    _selectedIndex = index;
    _stack->setCurrentIndex(index);
    _nav->setCurrentIndex(index);
    // The map page is told only when the tab really changes: visible when switching to index 0,
    // hidden when leaving it.
    if (auto* map = qobject_cast<GridLocatorPage*>(page(0)); map && changed)
        map->setTabVisible(index == 0);
    if (changed)
        Q_EMIT selectedIndexChanged(index);
}

void MasterPage::toggleLanguage()
{
    // The flag is process-wide, so every widget that reads it changes language after the rebuild.
    isEnglish = !isEnglish;
    rebuild();
}

void MasterPage::rebuild()
{
    _appBar->setTitle(titleText());
    _appBar->rebuild();
    _language->update();
    _nav->rebuild();
    // Each of the six pages re-reads the flags; page(i) is never null here because the constructor
    // filled all six slots.
    for (int i = 0; i < kTabCount; ++i)
        page(i)->rebuild();
    // The backdrop behind the shell takes the new theme too.
    if (parentWidget())
        parentWidget()->update();
}
