#pragma once

#include <QDate>
#include <QWidget>

class QLabel;

// The centred two-line footer of the information pages and the QSO statistics
// card: the product and the current year.
class PageFooter : public QWidget
{
    Q_OBJECT
public:
    explicit PageFooter(QWidget* parent = nullptr);

    void rebuild();
    static QStringList lines(const QDate& today);

private:
    QLabel* _product;
    QLabel* _year;
};
