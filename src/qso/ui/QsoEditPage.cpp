/*
 * Hosts the HomePage2 form in edit mode for the record at `index`, and closes the page once the
 * form signals editFinished.
 */
#include "qso/ui/QsoEditPage.h"

#include "n2yo/ui/ApiHitCounterBar.h"
#include "qso/ui/HomePage2.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QsoEditPage::QsoEditPage(int index, const QsoRecord& shown, QWidget* parent)
    : PushedPage(u"Edit QSO"_s, u"تعديل الاتصال"_s, new ApiHitCounterBar, parent),
      _form(new HomePage2)
{
    setObjectName(u"qsoEditPage"_s);
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(_form);
    _form->startEditing(index, shown);
    // This connection is what takes the page away after the update is saved or the edit cancelled.
    connect(_form, &HomePage2::editFinished, this, &QsoEditPage::close);
}

void QsoEditPage::rebuild()
{
    PushedPage::rebuild();
    _form->rebuild();
}
