// Writes the seed inputs of every fuzz target into <folder>/<target>/: a
// small valid file from the generator and the file the writer makes of an
// empty shared state. Every seed must read back as a good file: a seed the
// reader calls damaged or missing is reported and fails the run.
#include "FileKinds.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const FileKind& k : fileKinds()) {
        const QString dir = root + "/" + k.name;
        QDir().mkpath(dir);
        ok &= put(dir + "/small", k.generate(storegen::Size::Small));
        resetSharedState();
        ok &= k.write(dir + "/empty");
        for (const char* seed : {"small", "empty"}) {
            resetSharedState();
            if (k.read(dir + "/" + seed) != ReadStatus::Ok) {
                std::fprintf(stderr, "fuzz_seeds: the %s seed of %s does not read as a good file\n", seed, k.name);
                ok = false;
            }
        }
    }
    // The codec target: a type program, then a file.
    QDir().mkpath(root + "/codec");
    const QByteArray programs[] = {QByteArray("\x05\x01\x04\x03\x02\x00", 6), QByteArray("\x06\x01\x05\x04\x06\x03\x02\x00", 8)};
    for (int i = 0; i < 2; ++i) {
        RecordOut out;
        out.i32(3);
        out.text(QStringLiteral("さくら,ﾚｷﾞｭﾗｰ"));
        out.f64(1234.5);
        out.f32(0.1f);
        out.i16(-7);
        out.text(QString());
        ok &= put(root + "/codec/seed" + QString::number(i), programs[i] + out.bytes());
    }
    if (!ok) std::fprintf(stderr, "fuzz_seeds: could not write every seed\n");
    return ok ? 0 : 1;
}
