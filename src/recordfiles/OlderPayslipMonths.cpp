#include "OlderPayslipMonths.h"

#include "Months.h"
#include "MonthFiles.h"
#include "SavedOrders.h"
#include "SystemReason.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <set>

namespace {

// The months (year * 12 + month - 1) of the payslip files in `folder`,
// under either name form ("20243.dat2", " 2024 3.dat2"); false, with the
// system's error, when the folder cannot be read. No folder yet holds no
// month.
bool payslipMonthsIn(const QString& folder, std::set<int>& months, int& err)
{
    static const QRegularExpression name(QStringLiteral("^(?:([1-9]\\d{3})(\\d{1,2})| ([1-9]\\d{3}) (\\d{1,2}))\\.dat2$"));
    err = 0;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d) {
        err = errno == ENOENT ? 0 : errno;
        return err == 0;
    }
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        const auto m = name.match(QFile::decodeName(e->d_name));
        errno = 0;
        if (!m.hasMatch()) continue;
        const bool plain = !m.captured(1).isEmpty();
        const int year = m.captured(plain ? 1 : 3).toInt(), month = m.captured(plain ? 2 : 4).toInt();
        // The month as the program writes its stem: no leading zero.
        if (month < 1 || month > 12 || m.captured(plain ? 2 : 4).startsWith(u'0')) continue;
        months.insert(year * 12 + month - 1);
    }
    err = errno;
    ::closedir(d);
    return err == 0;
}

// The write of one month: read at the save, its records that keep no order
// items kept under the items of `fileIds`, written when one was.
ListFileWrite monthWrite(const QString& folder, int year, int month, const std::vector<qint32>& fileIds)
{
    const MonthFileNames names = meisaiFileNames(folder, year, month);
    return {names.plain, [names, year, month, fileIds](const QString& plain) {
                auto m = std::make_unique<MonthState>();
                QString read; // the name the month was last read under
                const ReadStatus st = readMonthFileAt(
                    [&](const QString& path) {
                        read = path;
                        return readMeisaiInto(path, *m);
                    },
                    names);
                if (st == ReadStatus::Missing) return true; // gone since the folder was looked into
                if (st != ReadStatus::Ok) {
                    const QString why = st == ReadStatus::Damaged ? QStringLiteral("ファイルが壊れています")
                                                                  : unreadableReason(read);
                    noticeMessage(olderMonthRefusedMessage(year, month, read, why));
                    return false;
                }
                bool kept = false;
                const int n = std::clamp<int>(m->MeisaiCount, 0, kMeisaiMax);
                for (int r = 0; r < n; ++r) kept = keepUnderItems(m->MeisaiData[static_cast<std::size_t>(r)], fileIds) || kept;
                return !kept || writeMeisaiFrom(plain, *m);
            }};
}

} // namespace

std::optional<std::vector<ListFileWrite>> olderPayslipMonthWrites(const QString& storeFolder,
                                                                  const std::vector<qint32>& fileIds,
                                                                  const std::vector<qint32>& newIds)
{
    std::vector<ListFileWrite> writes;
    if (fileIds.empty() || fileIds == newIds) return writes;
    std::set<int> months;
    int err = 0;
    if (!payslipMonthsIn(storeFolder, months, err)) {
        noticeMessage(QStringLiteral("フォルダ %1 の給料明細のファイルを確かめられなかったため（%2）、"
                                     "オーダー項目の移動・削除・追加を保存できませんでした。\r"
                                     "フォルダを読めるようにしてから保存し直してください。")
                          .arg(QDir::toNativeSeparators(storeFolder), systemReason(err)));
        return std::nullopt;
    }
    for (int k : months) writes.push_back(monthWrite(storeFolder, k / 12, k % 12 + 1, fileIds));
    return writes;
}

QString olderMonthRefusedMessage(int year, int month, const QString& path, const QString& why)
{
    QString reason = why.isEmpty() ? QString() : QStringLiteral("（%1）").arg(why);
    return QStringLiteral("%1の給料明細のファイル %2 を読めないため%3、オーダー項目の移動・削除・追加を保存できませんでした。\r"
                          "この月の給料明細は、オーダーを項目の並び順で記録した以前の形式のため、"
                          "並びを変える前に各項目の欄に残します。ファイルを読めるようにしてから保存し直してください。")
        .arg(plainYearMonthCaption(year, month), QDir::toNativeSeparators(path), reason);
}
