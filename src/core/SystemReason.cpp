/*
 * Maps an errno value to one Japanese phrase without reading errno itself, so the caller can pass
 * a number saved before later calls changed it.
 */
#include "SystemReason.h"

#include <cerrno>

QString systemReason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return QStringLiteral("アクセスする権限がありません");
    case ENOSPC:
    // A used-up quota is told as a full disk, even though the drive itself may still have room.
    case EDQUOT: return QStringLiteral("ディスクの空きがありません");
    case EROFS: return QStringLiteral("読み取り専用のドライブです");
    case ENOENT: return QStringLiteral("ファイルまたはフォルダがありません");
    case EIO: return QStringLiteral("ディスクの読み書きでエラーが起きました");
    case EEXIST: return QStringLiteral("同じ名前のものが既にあります");
    case ENOTEMPTY: return QStringLiteral("フォルダが空ではありません");
    case ENOTDIR: return QStringLiteral("フォルダではありません");
    case EISDIR: return QStringLiteral("フォルダです");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます");
    case EBUSY: return QStringLiteral("使用中です");
    case EXDEV: return QStringLiteral("別のドライブへは移せません");
    case ELOOP: return QStringLiteral("リンクが多すぎます");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM: return QStringLiteral("メモリが足りません");
    case ENODEV:
    case ENXIO: return QStringLiteral("ドライブが見つかりません");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます");
    case EAGAIN: return QStringLiteral("一時的に使えない状態です");
    // The number goes into the text in decimal: an err of 9999 gives "システムエラー 9999", and 0 lands
    // here too.
    default: return QStringLiteral("システムエラー %1").arg(err);
    }
}
