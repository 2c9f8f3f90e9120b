/*
 * Adds the shift plan's wording to the shared saveOrDrop question.
 */
#include "SaveQuestion.h"

bool saveOrDropPlan(const QString& storeName, const std::function<bool()>& save)
{
    return saveOrDrop(storeName + QStringLiteral("のシフトの内容に変更があります。保存しますか？"), save);
}
