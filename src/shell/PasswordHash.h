// The login password as it is kept in passw.dat: a salted, slow hash
// (argon2id through libsodium), base64-encoded behind the prefix
// passwordHashPrefix so that it holds no comma and is told apart from a
// password stored in the clear by an earlier version. An empty stored value
// means "no login".
#pragma once

#include "RecordCodec.h"

#include <QString>

inline constexpr char passwordHashPrefix[] = "argon2id:";

// Initialises libsodium once; aborts the program when that is impossible.
void ensureSodium();

// The stored form of a typed password: empty for an empty password,
// otherwise the prefix followed by base64 of crypto_pwhash_str's result.
QString hashPassword(const QString& typed);

// True when the stored value is in the hashed form.
bool isPasswordHash(const QString& stored);

// Checks a typed password against the stored value: through
// crypto_pwhash_str_verify for a hash, in constant time for an old clear
// text. The comparison is exact (case and width count). A value with the
// prefix that does not decode to a hash matches nothing.
bool checkPassword(const QString& typed, const QString& stored);

// What the password file lets a login do: one rule for the start-up and the
// recovery alike.
enum class PasswordAccess {
    // The file was read: the stored password must be typed (PassNew 0; an
    // empty stored password asks nothing at the start).
    Check,
    // No file there: the first start (PassNew 1), the one way to set a
    // password anew; the login stores what is typed.
    SetNew,
    // The file is there but damaged (cut, garbled, a stored value with the
    // hash prefix that is no well-formed hash) or cannot be read (no
    // permission, a folder or a link to nothing in its place, an I/O error):
    // the user is told (the file named, the copy kept of a damaged one, the
    // way on), the values are cleared and PassNew is 0. Nobody gets in, and
    // no password is set from the keyboard.
    Refused,
};
// Reads passw.dat at `path` (yomiPassw) and decides; a Refused read
// has shown its message (passwordFileRefusedMessage) and no other notice.
PasswordAccess readPasswordAccess(const QString& path);
// The message of a refused password file at `path`: damaged (its copy
// `copy`, empty when none could be kept) or unreadable.
QString passwordFileRefusedMessage(const QString& path, bool damaged, const QString& copy);
