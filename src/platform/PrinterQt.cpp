#include "PrinterQt.h"

#include "FilePlace.h"
#include "FlexGridColor.h"
#include "MsgBox.h"
#include "SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QPageSize pageSizeOf(PaperKind p)
{
    switch (p) {
    case PaperKind::A3: return QPageSize(QPageSize::A3);
    case PaperKind::B5: return QPageSize(QPageSize::JisB5);
    case PaperKind::A4: break;
    }
    return QPageSize(QPageSize::A4);
}

PaperKind paperOf(const QPageSize& s, PaperKind fallback)
{
    switch (s.id()) {
    case QPageSize::A3: return PaperKind::A3;
    case QPageSize::A4: return PaperKind::A4;
    case QPageSize::JisB5:
    case QPageSize::B5: return PaperKind::B5;
    default: return fallback;
    }
}
const char kDocumentFilePrefix[] = "lumora-print-";
// The document file keeps the output's suffix when it has one of at most
// this many characters.
constexpr qsizetype kDocumentSuffixMax = 8;

// A private temporary file for the document, keeping the file's suffix,
// which tells the printer the output's kind. Its name is the prefix, the six
// characters QTemporaryFile puts in place of "XXXXXX" and the suffix
// (isPrintDocumentName). It stays open, locked, while the document is drawn
// (the printer writes it by its name): a file under such a name that nobody
// holds locked was left by a program that ended before its print was done
// (removeLeftPrintFiles). None when it cannot be made, and none when its
// lock cannot be taken or, once taken, the name no longer leads to it
// (another start took it for one left and removed it): unheld, it could go
// while the document is drawn; `error` then says why.
struct DocumentFile {
    std::unique_ptr<QTemporaryFile> file;
    int error = 0; // the system's error that kept the lock from holding it
};
DocumentFile documentFile(const QString& target)
{
    const QString suffix = QFileInfo(target).suffix();
    auto f = std::make_unique<QTemporaryFile>(
        QDir::tempPath() + "/" + kDocumentFilePrefix + "XXXXXX"
        + (suffix.isEmpty() || suffix.size() > kDocumentSuffixMax ? QString() : "." + suffix));
    if (!f->open()) return {};
    if (::flock(f->handle(), LOCK_EX | LOCK_NB) != 0) return {nullptr, errno}; // removed again as it goes
    struct stat held {}, named {};
    if (::fstat(f->handle(), &held) != 0) return {nullptr, errno};
    const int looked = ::lstat(QFile::encodeName(f->fileName()).constData(), &named) == 0 ? 0 : errno;
    if (looked == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) return {std::move(f), 0};
    // What is under its name now is not this print's to remove.
    f->setAutoRemove(false);
    return {nullptr, looked != 0 ? looked : ENOENT};
}

// Whether the PDF ends whole: its closing cross-reference offset points at
// the cross-reference table, so nothing before it was lost either.
bool pdfIsWhole(const QByteArray& pdf)
{
    const qint64 size = pdf.size();
    if (size < 16) return false;
    const QByteArray tail = pdf.right(64);
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0) return false;
    const QList<QByteArray> parts = tail.mid(at + 9).simplified().split(' ');
    if (parts.size() != 2 || parts[1] != "%%EOF") return false;
    bool ok = false;
    const qint64 offset = parts[0].toLongLong(&ok);
    return ok && offset >= 0 && offset < size && pdf.mid(offset, 4) == "xref";
}
} // namespace

QString printDocumentLeftMessage(const QString& path, int err)
{
    return QStringLiteral("印刷に使った一時ファイル %1 を取り除けませんでした（%2）。"
                          "そのファイルは残っています。次に Lumora を起動したときに、もう一度取り除きます。")
        .arg(QDir::toNativeSeparators(path), systemReason(err));
}

bool isPrintDocumentName(const QString& name)
{
    // The prefix, six letters or digits (QTemporaryFile's placeholder
    // characters), then nothing or a dot and a suffix of up to eight
    // characters without a dot or a slash (a file name's suffix).
    const QString prefix = QString::fromLatin1(kDocumentFilePrefix);
    if (!name.startsWith(prefix)) return false;
    const QStringView rest = QStringView(name).mid(prefix.size());
    if (rest.size() < 6) return false;
    for (const QChar c : rest.left(6)) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))) return false;
    }
    const QStringView tail = rest.mid(6);
    if (tail.isEmpty()) return true;
    const QStringView suffix = tail.mid(1);
    return tail.front() == u'.' && !suffix.isEmpty() && suffix.size() <= kDocumentSuffixMax
           && !suffix.contains(u'.') && !suffix.contains(u'/');
}

namespace {

// Removes the print's document file `name` in the folder `dir` (a look, an
// open, a lock, a removal): 0 when it went or is none of this program's to
// remove (another user's, no plain file, held by a running print), else
// the system's error that kept it.
int removeLeftPrintFile(int dir, const QByteArray& name)
{
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
    // Only this user's plain files.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return 0;
    const int fd = ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : errno;
    struct stat opened {};
    int err = ::fstat(fd, &opened) != 0 ? errno : 0;
    // Only the file looked at, and only one no running program holds.
    if (err == 0 && (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino)) err = -1;
    if (err == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) err = errno == EWOULDBLOCK ? -1 : errno;
    if (err == 0 && ::unlinkat(dir, name.constData(), 0) != 0 && errno != ENOENT) err = errno;
    ::close(fd);
    return err < 0 ? 0 : err;
}

} // namespace

QStringList removeLeftPrintFiles()
{
    QStringList left;
    const QString temp = QDir::tempPath();
    const int dir = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = dir < 0 ? nullptr : ::fdopendir(dir);
    if (!d) {
        const int err = errno;
        if (dir >= 0) ::close(dir);
        if (err != ENOENT) left << printFolderNotLookedAtMessage(temp, err);
        return left;
    }
    std::vector<QByteArray> names;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) {
            if (errno != 0) left << printFolderNotLookedAtMessage(temp, errno);
            break;
        }
        // A clerk's file that only begins like one ("lumora-print-notes.txt") is no print's.
        if (isPrintDocumentName(QFile::decodeName(e->d_name))) names.emplace_back(e->d_name);
    }
    for (const QByteArray& name : names)
        if (const int err = removeLeftPrintFile(::dirfd(d), name); err != 0)
            left << printDocumentLeftMessage(temp + "/" + QFile::decodeName(name), err);
    ::closedir(d);
    return left;
}

QString printFolderNotLookedAtMessage(const QString& folder, int err)
{
    return QStringLiteral("印刷に使った一時ファイルが残っていないか、フォルダ %1 を確かめられませんでした（%2）。"
                          "次に Lumora を起動したときに、もう一度確かめます。")
        .arg(QDir::toNativeSeparators(folder), systemReason(err));
}

PrintFileWriter& printFileWriter()
{
    static PrintFileWriter w;
    return w;
}

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer))
{
    m_printer->setFullPage(false);
    m_printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    const QPageLayout layout = m_printer->pageLayout();
    takePageSetup(layout.orientation() == QPageLayout::Landscape ? PrintOrientation::Landscape
                                                                 : PrintOrientation::Portrait,
                  paperOf(layout.pageSize(), PaperKind::A4));
}

QtPrinter::~QtPrinter()
{
    if (m_painter.isActive()) KillDoc();
    discardTemporary();
}

std::unique_ptr<QtPrinter> QtPrinter::pdfFile(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return std::make_unique<QtPrinter>(std::move(printer));
}

QSizeF QtPrinter::printableAreaPoints() const
{
    return m_printer->pageLayout().paintRect(QPageLayout::Point).size();
}

void QtPrinter::applyPageSetup()
{
    m_printer->setPageOrientation(Orientation() == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    if (m_paperPending) m_printer->setPageSize(pageSizeOf(PaperSize()));
    m_setupPending = m_paperPending = false;
    forgetPrintableArea();
}

void QtPrinter::pageSetupChanged(bool paperChanged)
{
    m_paperPending = m_paperPending || paperChanged;
    if (m_painter.isActive()) {
        m_setupPending = true;  // applies from the next page
        return;
    }
    applyPageSetup();
}

double QtPrinter::devicePerPoint() const { return m_printer->resolution() / 72.0; }

QPointF QtPrinter::device(double x, double y) const { return toPoints(x, y) * devicePerPoint(); }

void QtPrinter::fail(const char* what) const
{
    if (!m_fileName.isEmpty()) throw PrintFileError(m_fileName, what);
    throw PrinterError(what);
}

void QtPrinter::beginDocument()
{
    m_fontSet = false;
    m_deviceFonts.clear();
    m_lastFont = nullptr;
    m_held.clear();
    if (m_setupPending) applyPageSetup();
    const QString file = m_printer->outputFileName();
    if (!file.isEmpty()) {
        // What would refuse the write at its end refuses it before anything is drawn.
        const ResolvedPath behind = fileBehindLinks(file);
        // A folder that is not there is said as before; a look that failed
        // otherwise (a link that cannot be read, a failing disk) with its reason.
        if (!behind.found())
            throw PrintFileError(file, "the folder of the output file cannot be looked at", false,
                                 behind.error == ENOENT || behind.error == ENOTDIR ? QString()
                                                                                  : systemReason(behind.error));
        const QString& target = behind.path;
        const QFileInfo old(target);
        if (old.exists() && (!old.isFile() || !old.isWritable()))
            throw PrintFileError(file, "the old file may not be replaced");
        DocumentFile document = documentFile(target);
        if (!document.file)
            throw PrintFileError(file, "no temporary file can be made for the document", false,
                                 document.error == 0 ? QString()
                                                     : QStringLiteral("印刷用の一時ファイルを確保できません：%1")
                                                           .arg(systemReason(document.error)));
        m_temporary = std::move(document.file);
        m_fileName = file;
        m_printer->setOutputFileName(m_temporary->fileName());
    }
    if (!m_painter.begin(m_printer.get())) {
        const QString name = m_fileName;
        discardTemporary();
        if (!name.isEmpty()) throw PrintFileError(name, "the file cannot be started");
        throw PrinterError("the printer cannot start a document");
    }
}

void QtPrinter::beginNextPage()
{
    drawHeldFigures();
    m_fontSet = false;
    if (m_setupPending) {
        applyPageSetup();
        printableAreaChanged();
    }
    if (!m_printer->newPage()) fail("the printer cannot start a page");
}

void QtPrinter::endDocument()
{
    drawHeldFigures();
    const bool ended = m_painter.end();
    bool told = false;
    const bool ok = ended && m_printer->printerState() != QPrinter::Error && putDocumentInPlace(told);
    const QString name = m_fileName;
    discardTemporary();
    if (!ok && !name.isEmpty()) throw PrintFileError(name, "the file could not be written whole", told);
    if (!ok) throw PrinterError("the printer failed");
}

void QtPrinter::abortDocument()
{
    m_held.clear();
    if (m_painter.isActive()) {
        m_printer->abort();
        if (m_painter.isActive()) m_painter.end();
    }
    discardTemporary();
}

bool QtPrinter::putDocumentInPlace(bool& told)
{
    if (!m_temporary) return true;
    QFile f(m_temporary->fileName());
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray document = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    f.close();
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !pdfIsWhole(document)) return false;
    const PrintFileWriter& writer = printFileWriter();
    if (writer.write && writer.write(m_fileName, document)) return true;
    told = writer.write && writer.tellsFailure;
    return false;
}

void QtPrinter::discardTemporary()
{
    if (m_temporary) {
        // Removed while still held, so that no start takes it meanwhile; a
        // removal that fails is told, and the file named: the next start
        // removes it (removeLeftPrintFiles).
        const QString name = m_temporary->fileName();
        m_temporary->setAutoRemove(false);
        const int err = ::unlink(QFile::encodeName(name).constData()) == 0 ? 0 : errno;
        m_temporary.reset();
        if (err != 0 && err != ENOENT) MsgBox(printDocumentLeftMessage(name, err), Msg::OKOnly | Msg::Exclamation);
    }
    if (!m_fileName.isEmpty() && !m_painter.isActive()) m_printer->setOutputFileName(m_fileName);
    m_fileName.clear();
}

QtPrinter::DeviceFont& QtPrinter::deviceFont(const QFont& font)
{
    if (m_lastFont && m_lastFont->font == font) return *m_lastFont;
    const auto it = std::find_if(m_deviceFonts.begin(), m_deviceFonts.end(), [&](const auto& f) { return f->font == font; });
    if (it != m_deviceFonts.end()) {
        m_lastFont = it->get();
        return *m_lastFont;
    }
    constexpr std::size_t kKept = 16;
    if (m_deviceFonts.size() >= kKept) m_deviceFonts.erase(m_deviceFonts.begin()); // the one made first
    auto f = std::make_unique<DeviceFont>();
    f->font = font;
    f->ascent = QFontMetricsF(font, m_printer.get()).ascent();
    m_deviceFonts.push_back(std::move(f));
    m_lastFont = m_deviceFonts.back().get();
    return *m_lastFont;
}

void QtPrinter::drawText(double x, double y, const QString& text)
{
    const QFont font = currentFont();
    DeviceFont& f = deviceFont(font);
    const QPointF at = device(x, y);
    const QPointF baseline(at.x(), at.y() + f.ascent);
    if (drawFigure(f, baseline, text)) return;
    drawHeldFigures();
    if (!m_fontSet || !(font == m_fontSetFont)) {
        m_painter.setFont(font);
        m_fontSet = true;
        m_fontSetFont = font;
    }
    m_painter.setPen(colorFromNumber(ForeColor()));
    m_painter.drawText(baseline, text);
}

// A figure in a plain face whose figures add up is set glyph by glyph at
// the advances TextWidth measured it with: it ends exactly where it was
// measured to end, and a long print's many figures are neither laid out
// one by one nor drawn one by one (the figures in one face and colour are
// held and drawn together before anything else). Any other text, and a
// bold, italic, underlined or struck-out font (which the face alone does
// not draw), is laid out as usual.
bool QtPrinter::drawFigure(DeviceFont& f, const QPointF& baseline, const QString& text)
{
    const QFont& font = f.font;
    if (font.bold() || font.italic() || font.underline() || font.strikeOut() || font.pointSizeF() <= 0) return false;
    if (!figureAdvances(text, m_advances)) return false;
    if (!f.faceMade) {
        f.faceMade = true;
        f.face = QRawFont::fromFont(font);
        if (f.face.isValid()) f.face.setPixelSize(font.pointSizeF() * devicePerPoint());
    }
    if (!f.face.isValid()) return false;
    // The glyphs first: a character the face lacks is laid out with another.
    std::array<quint32, 64> glyphs;
    if (m_advances.size() > glyphs.size()) return false;
    for (std::size_t i = 0; i < m_advances.size(); ++i) {
        const QChar c = m_advances[i].first;
        auto known = std::find_if(f.glyphs.begin(), f.glyphs.end(), [c](const auto& g) { return g.first == c; });
        if (known == f.glyphs.end()) {
            const QList<quint32> g = f.face.glyphIndexesForString(QString(c));
            f.glyphs.emplace_back(c, g.size() == 1 ? g[0] : 0);
            known = f.glyphs.end() - 1;
        }
        if (known->second == 0) return false;
        glyphs[i] = known->second;
    }
    const QColor color = colorFromNumber(ForeColor());
    auto run = std::find_if(m_held.begin(), m_held.end(), [&](const HeldRun& r) { return r.face == f.face && r.color == color; });
    if (run == m_held.end()) {
        m_held.push_back(HeldRun{f.face, color, {}, {}});
        run = m_held.end() - 1;
    }
    double x = baseline.x();
    const double k = devicePerPoint();
    for (std::size_t i = 0; i < m_advances.size(); ++i) {
        run->glyphs.push_back(glyphs[i]);
        run->positions.push_back(QPointF(x, baseline.y()));
        x += m_advances[i].second * k;
    }
    return true;
}

void QtPrinter::drawHeldFigures()
{
    for (const HeldRun& r : m_held) {
        QGlyphRun run;
        run.setRawFont(r.face);
        run.setGlyphIndexes(r.glyphs);
        run.setPositions(r.positions);
        m_painter.setPen(r.color);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
    }
    m_held.clear();
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2, qint32 color, LineKind kind)
{
    drawHeldFigures();
    QPen pen(colorFromNumber(color));
    pen.setWidthF(DrawWidth() * kPenPointsPerPixel * devicePerPoint());
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    const QPointF a = device(x1, y1), b = device(x2, y2);
    if (kind == LineKind::Line) {
        m_painter.drawLine(a, b);
        return;
    }
    const QRectF r = QRectF(a, b).normalized();
    if (kind == LineKind::BoxFill) m_painter.fillRect(r, colorFromNumber(color));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(r);
}

void QtPrinter::drawCircle(double x, double y, double radius, qint32 color)
{
    drawHeldFigures();
    QPen pen(colorFromNumber(color));
    pen.setWidthF(DrawWidth() * kPenPointsPerPixel * devicePerPoint());
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    const double r = std::abs(radius / ScaleWidth() * printableSizePoints().width()) * devicePerPoint();
    m_painter.drawEllipse(device(x, y), r, r);
}

void QtPrinter::drawImage(const QImage& image, double x, double y, double width, double height)
{
    drawHeldFigures();
    const QRectF r = QRectF(device(x, y), device(x + width, y + height)).normalized();
    m_painter.drawImage(r, image);
}
