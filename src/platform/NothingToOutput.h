// The one message of an act with nothing to act on: a print, a CSV file or
// a transfer list of a list that holds nobody, the payslip's print, save or
// computation with no payslip shown. An output says it before any of its
// dialogs (the print settings, the printer, the file), so the clerk is
// never walked through them to get nothing: why there is nothing, then
// "<act>する<what>がありません。", then what to do, where there is
// something to do:
//   従業員が選ばれていないため、印刷する給料明細がありません。従業員を選んでから印刷してください。
// Shown with OK alone and the exclamation icon, under the program's title.
#pragma once

#include <QString>

struct NothingToOutput {
    QString why;    // 従業員が選ばれていない
    QString act;    // 印刷, 出力, 保存
    QString what;   // 給料明細
    QString advice; // 従業員を選んでから印刷してください。 (empty: none)
};

QString nothingToOutputMessage(const NothingToOutput& nothing);

// Whether there is something: when not, the message is said first.
bool somethingToOutput(bool something, const NothingToOutput& nothing);
