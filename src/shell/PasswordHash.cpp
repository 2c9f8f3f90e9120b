/*
 * Turns typed passwords into their stored form, checks them against it, and decides from the
 * password file whether a login may check a password, set a new one or do neither. One parser,
 * storedHash, settles what counts as a hash, so checking a password and judging the file cannot
 * disagree on it. The outcome of reading the file travels in the shared state G(): PassNew and
 * Password are what LoginForm goes by when OK is pressed, so readPasswordAccess has to run before
 * that.
 */
#include "PasswordHash.h"

#include "MsgBox.h"
#include "PasswFile.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "SharedState.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <QByteArray>
#include <QtGlobal>
#include <sodium.h>

void ensureSodium()
{
    // The static is initialised on the first call only. sodium_init gives 0 the first time, 1 when
    // the library was already set up and -1 on failure, so both 0 and 1 pass.
    static const bool ok = sodium_init() >= 0;
    if (!ok) qFatal("libsodium could not be initialised");
}

namespace {

// The crypto_pwhash_str string behind the prefix, or empty when the stored
// value is not in the hashed form.
QByteArray storedHash(const QString& stored)
{
    const QString prefix = QString::fromLatin1(passwordHashPrefix);
    if (!stored.startsWith(prefix)) return QByteArray();
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // crypto_pwhash_STRBYTES counts the closing NUL, so a text of exactly that length is already
    // too long to be a hash.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() >= crypto_pwhash_STRBYTES)
        return QByteArray();
    if (!decoded.decoded.startsWith(crypto_pwhash_argon2id_STRPREFIX)) return QByteArray();
    // The rehash call serves as a parser here: 0 and 1 both mean a well-formed hash, so one made
    // with other cost limits is still accepted, and only -1 rejects it.
    ensureSodium();
    // Parameters that do not parse make the string no hash at all.
    if (crypto_pwhash_str_needs_rehash(decoded.decoded.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE)
        == -1)
        return QByteArray();
    return decoded.decoded;
}

// Equal in time independent of where the texts differ (and of their
// lengths): both are reduced to a keyed digest first.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // A fresh random key for each call; the two digests have one fixed size whatever the input
    // lengths, which sodium_memcmp needs.
    unsigned char key[crypto_generichash_KEYBYTES];
    randombytes_buf(key, sizeof key);
    unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()),
                       static_cast<unsigned long long>(a.size()), key, sizeof key);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()),
                       static_cast<unsigned long long>(b.size()), key, sizeof key);
    sodium_memzero(key, sizeof key);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

} // namespace

QString hashPassword(const QString& typed)
{
    if (typed.isEmpty()) return QString();
    ensureSodium();
    QByteArray utf8 = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    // An empty result would be stored as "no login", so a failed hash ends the program instead of
    // returning.
    if (rc != 0) qFatal("password hashing ran out of memory");
    const QByteArray hash(out);
    // The string from crypto_pwhash_str has commas between its parameters (m=, t=, p=); base64 has
    // none in its alphabet.
    return QString::fromLatin1(passwordHashPrefix) + QString::fromLatin1(hash.toBase64());
}

bool isPasswordHash(const QString& stored) { return !storedHash(stored).isEmpty(); }

bool checkPassword(const QString& typed, const QString& stored)
{
    ensureSodium();
    QByteArray utf8 = typed.toUtf8();
    const QByteArray hash = storedHash(stored);
    bool ok;
    // The prefix picks the branch, not whether `hash` is empty: otherwise a malformed hash would
    // be compared as clear text, and typing the stored text itself would match.
    if (stored.startsWith(QString::fromLatin1(passwordHashPrefix))) {
        // A hashed value that does not decode matches nothing.
        ok = !hash.isEmpty() && crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                                         static_cast<unsigned long long>(utf8.size())) == 0;
    } else {
        // A password kept in the clear by an earlier version.
        ok = equalInConstantTime(utf8, stored.toUtf8());
    }
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    return ok;
}

PasswordAccess readPasswordAccess(const QString& path)
{
    SharedState& g = G();
    g.PassNew = 0;
    // The one message below tells of a damaged or unreadable file.
    QString copy;
    ReadStatus st;
    {
        // The handlers are shared by the whole program, so they are replaced only inside this
        // block; the guard puts them back on every way out, before the message box opens.
        RecordNotices& notices = recordNotices();
        const auto damaged = notices.damaged;
        const auto unreadable = notices.unreadable;
        const auto restore = qScopeGuard([&] {
            notices.damaged = damaged;
            notices.unreadable = unreadable;
        });
        notices.damaged = [&copy](const QString&, const QString& kept) { copy = kept; };
        notices.unreadable = [](const QString&) {};
        st = yomiPassw(path);
    }
    // The file itself read well, but a value such as the bare prefix with nothing behind it is no
    // hash; it is handled as damage, with a copy kept, rather than as a password nobody can match.
    if (st == ReadStatus::Ok && g.Password.startsWith(QString::fromLatin1(passwordHashPrefix))
        && !isPasswordHash(g.Password)) {
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        copy = keepDamagedCopy(path, bytes);
        st = ReadStatus::Damaged;
    }
    switch (st) {
    case ReadStatus::Ok: return PasswordAccess::Check;
    case ReadStatus::Missing: g.PassNew = 1; return PasswordAccess::SetNew;
    case ReadStatus::Damaged:
    case ReadStatus::Unreadable: break;
    }
    // An empty Password also stands for "no login", so a caller must go by the returned Refused
    // and not by these cleared values.
    g.Password.clear();
    g.DataSentaku[0] = 0;
    g.PasswYobi.clear();
    MsgBox(passwordFileRefusedMessage(path, st == ReadStatus::Damaged, copy), Msg::OKOnly | Msg::Critical);
    return PasswordAccess::Refused;
}

QString passwordFileRefusedMessage(const QString& path, bool damaged, const QString& copy)
{
    const QString file = QDir::toNativeSeparators(path);
    QString m;
    if (damaged) {
        m = QStringLiteral("パスワードファイル %1 が壊れているため、パスワードを確かめられません。").arg(file);
        const QString why = damagedCopyProblem(path);
        m += copy.isEmpty() ? QStringLiteral("\r元の内容を別のファイルに残せませんでした%1。")
                                  .arg(why.isEmpty() ? QString() : QStringLiteral("（%1）").arg(why))
                            : QStringLiteral("\r元のファイルは %1 に保存してあります。").arg(QDir::toNativeSeparators(copy));
    } else {
        // What the read found (no permission, an input/output error, no
        // file there), never a guess among them.
        const QString why = unreadableReason(path);
        // Both texts go into one arg call, which fills the places in a single pass, so a "%2"
        // within the path is left alone.
        m = QStringLiteral("パスワードファイル %1 を読み込めないため、パスワードを確かめられません%2。")
                .arg(file, why.isEmpty() ? QString() : QStringLiteral("（%1）").arg(why));
    }
    const QString backup = QDir::toNativeSeparators(G().Drive + "/" + kBackupFolder + "/passw.dat");
    m += QStringLiteral("\r%1バックアップの passw.dat（%2 など）を %3 に戻してから、もう一度やり直してください。")
             .arg(damaged ? QString() : QStringLiteral("ファイルの権限を確かめるか、"), backup, file);
    // Deleting the file works because a Missing read leads to SetNew in readPasswordAccess.
    m += QStringLiteral("\rパスワードを決め直すときは、%1 を削除してから起動してください。"
                        "最初の起動と同じように、新しいパスワードを決められます。")
             .arg(file);
    return m;
}
