#pragma once

#include "kit/Page.h"

#include <functional>

class QLabel;

// Stands in a tab until that tab's page exists: shows the tab's name.
class PlaceholderPage : public Page
{
    Q_OBJECT
public:
    explicit PlaceholderPage(std::function<QString()> name, QWidget* parent = nullptr);
    void rebuild() override;

private:
    std::function<QString()> _name;
    QLabel* _label;
};
