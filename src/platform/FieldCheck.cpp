/*
 * Puts a message box on top of two field checks, so a refusal is already explained to the clerk
 * when the caller gets it.
 */
#include "FieldCheck.h"

#include "MsgBox.h"
#include "TypedNumber.h"

std::optional<double> takeTypedNumber(const QString& text, const FieldRange& r)
{
    QString why;
    const std::optional<double> v = typedFieldValue(text, r, &why);
    if (!v) MsgBox(why, Msg::OKOnly | Msg::Exclamation);
    return v;
}

bool acceptFieldValue(double v, const FieldRange& r)
{
    if (fitsField(v, r)) return true;
    MsgBox(beyondFieldMessage(r), Msg::OKOnly | Msg::Exclamation);
    return false;
}
