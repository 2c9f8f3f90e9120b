/*
 * Joins the message from its parts and shows it when the caller's flag is false.
 */
#include "NothingToOutput.h"

#include "MsgBox.h"

QString nothingToOutputMessage(const NothingToOutput& nothing)
{
    return nothing.why + QStringLiteral("ため、") + nothing.act + QStringLiteral("する") + nothing.what +
           QStringLiteral("がありません。") + nothing.advice;
}

bool somethingToOutput(bool something, const NothingToOutput& nothing)
{
    // MsgBox returns only once the box is answered.
    if (!something) MsgBox(nothingToOutputMessage(nothing), Msg::OKOnly | Msg::Exclamation);
    return something;
}
