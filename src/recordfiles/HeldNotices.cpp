/*
 * Swaps the shared notice handlers for ones that queue into m_held, and puts the saved ones back
 * before anything queued is told.
 */
#include "HeldNotices.h"

#include <QStringList>

HeldNotices::HeldNotices() : m_saved(recordNotices())
{
    // These handlers capture this, so they must be replaced before the object ends.
    recordNotices().writeFailed = [this](const QString& path, const QString& error) {
        m_held.push_back({true, path, error});
    };
    recordNotices().message = [this](const QString& message) { m_held.push_back({false, QString(), message}); };
}

HeldNotices::~HeldNotices()
{
    if (m_holding) release();
}

void HeldNotices::restore()
{
    // Runs once: after take(), neither a later release() nor the destructor sets the handlers
    // again.
    if (!m_holding) return;
    m_holding = false;
    recordNotices().writeFailed = m_saved.writeFailed;
    recordNotices().message = m_saved.message;
}

QString HeldNotices::text() const
{
    QStringList texts;
    for (const Held& h : m_held) texts << (h.writeFailed ? writeFailedMessage(h.path, h.text) : h.text);
    return texts.join(QStringLiteral("\r"));
}

QString HeldNotices::take()
{
    restore();
    const QString all = text();
    m_held.clear();
    return all;
}

void HeldNotices::release()
{
    // The handlers go back first; otherwise the write failures told below would be queued again.
    restore();
    const std::vector<Held> held = std::move(m_held);
    m_held.clear();
    for (const Held& h : held) {
        if (h.writeFailed) {
            if (recordNotices().writeFailed) recordNotices().writeFailed(h.path, h.text);
        } else {
            noticeMessage(h.text);
        }
    }
}
