// The record-file codec: one value per line (CR LF written, LF also read),
// each value in its declared type (int16, int32, float32, float64, text).
//
// Reading: readRecordFile() opens and decodes a file (UTF-8, or CP932 for
// folders written by the earlier Windows program) and hands a RecordIn to
// the layout code. Every get() throws ReadFailure when the file ends or a
// value does not read as its type; row() throws for an index above its bound.
// After trailing() a failure ends the read quietly (the older, shorter form
// of a file), before it the read is reported as damaged. A damaged file is
// copied beside itself (<name>.damaged-<date-time>) before anything can be
// written over it, and the notice handler is told.
//
// Writing: writeRecordFile() builds the whole file in memory and replaces
// the old one atomically (QSaveFile); a failure leaves the old file intact,
// is reported to the notice handler and returns false.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>

enum class ReadStatus { Ok, Missing, Damaged };

struct ReadFailure {};

class RecordIn {
public:
    explicit RecordIn(QString text) : m_text(std::move(text)) {}

    qint16 i16();
    qint32 i32();
    float f32();
    double f64();
    QString text();

    // Overloads so a field is read with its own declared type.
    void get(qint16& v) { v = i16(); }
    void get(qint32& v) { v = i32(); }
    void get(float& v) { v = f32(); }
    void get(double& v) { v = f64(); }
    void get(QString& v) { v = text(); }

    // Fails the read when index lies above the list's bound.
    void row(qint64 index, qint64 upperBound) const
    {
        if (index > upperBound || index < 0) throw ReadFailure{};
    }
    // Everything read after this call belongs to the trailing blocks.
    void trailing() { m_trailing = true; }
    bool inTrailing() const { return m_trailing; }
    bool atEnd() const { return m_pos >= m_text.size(); }

private:
    QStringView next();
    QString m_text;
    qsizetype m_pos = 0;
    bool m_trailing = false;
};

class RecordOut {
public:
    void i16(qint16 v);
    void i32(qint32 v);
    void f32(float v);
    void f64(double v);
    // Never writes a comma or a raw line break: they would shift every
    // later value of the file.
    void text(const QString& v);

    void put(qint16 v) { i16(v); }
    void put(qint32 v) { i32(v); }
    void put(float v) { f32(v); }
    void put(double v) { f64(v); }
    void put(const QString& v) { text(v); }

    const QByteArray& bytes() const { return m_bytes; }

private:
    void line(const char* s, size_t n);
    QByteArray m_bytes;
};

// Decodes file bytes: UTF-8 when valid, otherwise CP932.
QString decodeRecordBytes(const QByteArray& bytes);

// Reads `path` through `body`. Missing: the file does not exist or cannot be
// opened. Damaged: it failed before its trailing blocks.
ReadStatus readRecordFile(const QString& path, const std::function<void(RecordIn&)>& body);
ReadStatus readRecordBytes(const QByteArray& bytes, const std::function<void(RecordIn&)>& body);

// Writes the whole file at once; false (and a notice) on failure.
bool writeRecordFile(const QString& path, const std::function<void(RecordOut&)>& body);
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Where the user hears of damaged files and failed writes. The application
// installs message boxes; tests install recorders. Without a handler the
// notices are dropped.
struct RecordNotices {
    std::function<void(const QString& path, const QString& copyPath)> damaged;
    std::function<void(const QString& path, const QString& error)> writeFailed;
};
RecordNotices& recordNotices();

// The message texts shown for those notices.
QString damagedFileMessage(const QString& path, const QString& copyPath);
QString writeFailedMessage(const QString& path, const QString& error);
