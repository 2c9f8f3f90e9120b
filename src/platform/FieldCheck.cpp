#include "FieldCheck.h"

#include "MsgBox.h"

bool acceptFieldValue(double v, const FieldRange& r)
{
    if (fitsField(v, r)) return true;
    MsgBox(beyondFieldMessage(r), Msg::OKOnly | Msg::Exclamation);
    return false;
}
