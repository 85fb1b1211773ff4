/*
 * Wraps the HomePage2 form in a pushed page with an API hit counter bar, and starts the form as a
 * new entry filled from the given contact details.
 */
#include "qso/ui/NewQsoPage.h"

#include "n2yo/ui/ApiHitCounterBar.h"
#include "qso/ui/HomePage2.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

NewQsoPage::NewQsoPage(const QsoEntry& filled, QWidget* parent)
    : PushedPage(u"New QSO"_s, u"جديد QSO"_s, new ApiHitCounterBar, parent),
      _form(new HomePage2)
{
    setObjectName(u"newQsoPage"_s);
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(_form);
    _form->startNew(filled);
}

void NewQsoPage::rebuild()
{
    // The page's own title and bar are rebuilt first, then the embedded form.
    PushedPage::rebuild();
    _form->rebuild();
}
