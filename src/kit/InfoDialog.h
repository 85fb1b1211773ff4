#pragma once

#include "kit/GradientDialog.h"

// A help dialog: rows of an icon and a short text, and "Got it".
class InfoDialog : public GradientDialog
{
    Q_OBJECT
public:
    struct Row {
        QString glyph;
        QString text;
    };

    InfoDialog(const QString& glyph, const QString& title, const QList<Row>& rows, QWidget* parent = nullptr);

    QStringList rowTexts() const { return _rowTexts; }

    // Opens a dialog that deletes itself when closed.
    static InfoDialog* present(QWidget* parent, const QString& glyph, const QString& title, const QList<Row>& rows);

private:
    QStringList _rowTexts;
};
