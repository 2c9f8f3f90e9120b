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

// Reads passw.dat at `path` (yomiPassw). A stored value with the hash
// prefix that is not a well-formed hash makes the file damaged, like any
// damaged file: a copy is kept, the user is told, the values are cleared and
// Damaged is returned, so the caller takes the first-start path.
ReadStatus readPasswordFile(const QString& path);
