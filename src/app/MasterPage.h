#pragma once

#include <QWidget>

class AppBar;
class BottomNavBar;
class LanguageButton;
class Page;
class QStackedWidget;

// The shell: app bar, the six tab pages (all built at once and kept alive)
// and the bottom navigation bar.
class MasterPage : public QWidget
{
    Q_OBJECT
public:
    explicit MasterPage(QWidget* parent = nullptr);
    ~MasterPage() override;

    int selectedIndex() const { return _selectedIndex; }
    void selectTab(int index);
    Page* page(int index) const;
    AppBar* appBar() const { return _appBar; }
    BottomNavBar* bottomNavBar() const { return _nav; }
    LanguageButton* languageButton() const { return _language; }

    // Re-reads the language and theme flags in the shell and its six pages.
    void rebuild();

    static constexpr int kTabCount = 6;

Q_SIGNALS:
    void selectedIndexChanged(int index);

private:
    Page* _buildPage(int index);
    void toggleLanguage();

    AppBar* _appBar;
    LanguageButton* _language;
    QStackedWidget* _stack;
    BottomNavBar* _nav;
    int _selectedIndex = 0;
};
