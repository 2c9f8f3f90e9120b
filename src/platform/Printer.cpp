#include "Printer.h"

#include "Busy.h"
#include "Fonts.h"
#include "MsgBox.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {
constexpr double kTwipsPerPoint = 20.0;
constexpr double kMeasureDpi = 1200.0;

// A paint device of a high resolution, so that text metrics are free of
// screen rounding and the same for every back end.
const QImage& measureDevice()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
        i.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
        return i;
    }();
    return img;
}

} // namespace

namespace {
// The characters of figures: amounts, counts, dates and times.
constexpr char16_t kFigureChars[] = u"0123456789,.-+/:% \u00A5";
constexpr int kFigureCount = int(std::size(kFigureChars)) - 1;

int figureIndex(QChar c)
{
    for (int i = 0; i < kFigureCount; ++i)
        if (kFigureChars[i] == c.unicode()) return i;
    return -1;
}

// The fonts kept in use, and the texts (other than figures) whose widths
// each keeps.
constexpr size_t kFontsKept = 16;
constexpr qsizetype kWidthsKept = 4096;
} // namespace

struct Printer::FontInUse {
    FontInUse(const QString& name, double size, bool bold, bool underline, const QFont& font)
        : name(name), size(size), bold(bold), underline(underline), font(font), metrics(font, &measureDevice())
    {
    }

    QString name;
    double size;
    bool bold, underline;
    QFont font;
    QFontMetricsF metrics; // at the measuring resolution
    quint64 lastUse = 0;

    // The advance of a text at the measuring resolution. A figure's is the
    // sum of its characters' when the font sets every two of them side by
    // side without kerning, which spares laying out each of a long print's
    // many figures; another text is laid out once and its width kept.
    qreal advanceOf(const QString& text)
    {
        if (text.size() >= 2 && figuresAddUp()) {
            qreal sum = 0;
            bool figure = true;
            for (QChar c : text) {
                const int i = figureIndex(c);
                if (i < 0) {
                    figure = false;
                    break;
                }
                sum += figureAdvance(i);
            }
            if (figure) return sum;
        }
        const auto it = widths.constFind(text);
        if (it != widths.cend()) return it.value();
        if (widths.size() >= kWidthsKept) widths.clear();
        const qreal w = metrics.horizontalAdvance(text);
        widths.insert(text, w);
        return w;
    }

    std::array<qreal, kFigureCount> advances = [] {
        std::array<qreal, kFigureCount> a;
        a.fill(-1);
        return a;
    }();
    int figuresAdd = -1; // -1 not yet known, 1 the figures add up, 0 not
    QHash<QString, qreal> widths;

    qreal figureAdvance(int i)
    {
        qreal& a = advances[size_t(i)];
        if (a < 0) a = metrics.horizontalAdvance(QString(QChar(kFigureChars[i])));
        return a;
    }

    // Whether figures add up is a matter of the face (its kerning), not of
    // the size: it is checked once for each face and weight.
    bool figuresAddUp()
    {
        if (figuresAdd >= 0) return figuresAdd == 1;
        static QHash<QString, bool> faces;
        const QString face = font.family() + (font.bold() ? QStringLiteral("|bold") : QStringLiteral("|normal"));
        auto it = faces.constFind(face);
        if (it == faces.cend()) {
            bool add = true;
            for (int a = 0; a < kFigureCount && add; ++a)
                for (int b = 0; b < kFigureCount; ++b)
                    if (metrics.horizontalAdvance(QString(QChar(kFigureChars[a])) + QChar(kFigureChars[b])) !=
                        figureAdvance(a) + figureAdvance(b)) {
                        add = false;
                        break;
                    }
            it = faces.insert(face, add);
        }
        figuresAdd = it.value() ? 1 : 0;
        return it.value();
    }
};

Printer::FontInUse& Printer::fontInUse() const
{
    if (m_font && m_fontCurrent) return *m_font;
    m_font = nullptr;
    for (const auto& f : m_fonts)
        if (f->name == m_fontName && f->size == m_fontSize && f->bold == m_bold && f->underline == m_underline) {
            m_font = f.get();
            break;
        }
    if (!m_font) {
        QFont f = makeFont(m_fontName, m_fontSize, m_bold);
        f.setUnderline(m_underline);
        f.setHintingPreference(QFont::PreferNoHinting);
        // The font used longest ago makes room (a print's fitted sizes come and go).
        if (m_fonts.size() >= kFontsKept)
            m_fonts.erase(std::min_element(m_fonts.begin(), m_fonts.end(),
                                           [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; }));
        m_fonts.push_back(std::make_unique<FontInUse>(m_fontName, m_fontSize, m_bold, m_underline, f));
        m_font = m_fonts.back().get();
    }
    m_font->lastUse = ++m_fontUses;
    m_fontCurrent = true;
    return *m_font;
}

QSizeF paperSizeMm(PaperKind paper)
{
    switch (paper) {
    case PaperKind::A3: return QSizeF(297, 420);
    case PaperKind::B5: return QSizeF(182, 257);
    case PaperKind::A4: break;
    }
    return QSizeF(210, 297);
}

Printer::Printer()
{
    resetScale();
    forgetPrintableArea(); // a back end's own area is asked once it is built
}
Printer::~Printer() = default;

QSizeF Printer::printableAreaPoints() const
{
    QSizeF mm = paperSizeMm(m_paper);
    if (m_orientation == PrintOrientation::Landscape) mm.transpose();
    const QSizeF paper = mm * (72.0 / 25.4);
    return QSizeF(paper.width() - 2 * kMarginPoints, paper.height() - 2 * kMarginPoints);
}

QSizeF Printer::printableSizePoints() const
{
    if (!m_printableKnown) {
        m_printable = printableAreaPoints();
        m_printableKnown = true;
    }
    return m_printable;
}

void Printer::resetScale()
{
    const QSizeF pt = printableSizePoints();
    m_scaleLeft = 0;
    m_scaleTop = 0;
    m_scaleWidth = pt.width() * kTwipsPerPoint;
    m_scaleHeight = pt.height() * kTwipsPerPoint;
}

void Printer::setOrientation(PrintOrientation o)
{
    if (o == m_orientation) return;
    m_orientation = o;
    forgetPrintableArea();
    pageSetupChanged(false);
    if (!m_userScale) resetScale();
}

void Printer::setPaperSize(PaperKind p)
{
    if (p == m_paper) return;
    m_paper = p;
    forgetPrintableArea();
    pageSetupChanged(true);
    if (!m_userScale) resetScale();
}

void Printer::setScaleWidth(double v)
{
    if (v == 0) return;  // a scale without extent maps nothing
    m_scaleWidth = v;
    m_userScale = true;
}

void Printer::setScaleHeight(double v)
{
    if (v == 0) return;
    m_scaleHeight = v;
    m_userScale = true;
}

void Printer::Scale(double x1, double y1, double x2, double y2)
{
    if (x2 == x1 || y2 == y1) return;
    m_scaleLeft = x1;
    m_scaleTop = y1;
    m_scaleWidth = x2 - x1;
    m_scaleHeight = y2 - y1;
    m_userScale = true;
}

void Printer::setFontSize(double points)
{
    if (points <= 0 || points == m_fontSize) return;
    m_fontSize = points;
    m_fontCurrent = false;
}

double Printer::unitsPerPointX() const { return m_scaleWidth / printableSizePoints().width(); }
double Printer::unitsPerPointY() const { return m_scaleHeight / printableSizePoints().height(); }

QPointF Printer::toPoints(double x, double y) const
{
    const QSizeF pt = printableSizePoints();
    return QPointF((x - m_scaleLeft) / m_scaleWidth * pt.width(), (y - m_scaleTop) / m_scaleHeight * pt.height());
}

QFont Printer::currentFont() const { return fontInUse().font; }

double Printer::lineHeightPoints() const { return fontInUse().metrics.height() * 72.0 / kMeasureDpi; }

QString Printer::printedText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QChar(0x00A5));
    return t;
}

QSizeF Printer::textSizePoints(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(font, &measureDevice());
    const double k = 72.0 / kMeasureDpi;
    return QSizeF(fm.horizontalAdvance(text) * k, fm.height() * k);
}

double Printer::ascentPoints(const QFont& font)
{
    const QFontMetricsF fm(font, &measureDevice());
    return fm.ascent() * 72.0 / kMeasureDpi;
}

double Printer::TextWidth(const QString& text) const
{
    const double k = 72.0 / kMeasureDpi; // as textSizePoints
    return std::abs(fontInUse().advanceOf(printedText(text)) * k * unitsPerPointX());
}

bool Printer::figureAdvances(const QString& text, std::vector<std::pair<QChar, double>>& advances) const
{
    advances.clear();
    FontInUse& f = fontInUse();
    if (text.isEmpty() || !f.figuresAddUp()) return false;
    const double k = 72.0 / kMeasureDpi;
    for (QChar c : text) {
        const int i = figureIndex(c);
        if (i < 0) return false;
        advances.emplace_back(c, f.figureAdvance(i) * k);
    }
    return true;
}

double Printer::TextHeight(const QString& text) const
{
    (void)text; // a line's height is the font's, whatever the text
    // A line's height is the font's (the same for every text, so a printed
    // text is laid out once, when it is drawn).
    return std::abs(lineHeightPoints() * unitsPerPointY());
}

void Printer::ensureDocument()
{
    if (m_page > 0) return;
    beginDocument();
    m_page = 1;
}

void Printer::Print(const QString& text)
{
    ensureDocument();
    const QString t = printedText(text);
    if (!t.isEmpty()) drawText(m_currentX, m_currentY, t);
    m_currentX = m_scaleLeft;
    m_currentY += lineHeightPoints() * unitsPerPointY();
}

void Printer::Line(double x1, double y1, double x2, double y2, qint32 color, LineKind kind)
{
    ensureDocument();
    drawLine(x1, y1, x2, y2, effectiveColor(color), kind);
    m_currentX = x2;
    m_currentY = y2;
}

void Printer::Circle(double x, double y, double radius, qint32 color)
{
    ensureDocument();
    drawCircle(x, y, radius, effectiveColor(color));
    m_currentX = x;
    m_currentY = y;
}

void Printer::PaintPicture(const QImage& image, double x, double y, double width, double height)
{
    ensureDocument();
    drawImage(image, x, y, width, height);
}

void Printer::NewPage()
{
    ensureDocument();
    beginNextPage();
    ++m_page;
    m_currentX = m_scaleLeft;
    m_currentY = m_scaleTop;
}

void Printer::EndDoc()
{
    if (m_page == 0) return;
    m_page = 0;
    endDocument();
}

void Printer::KillDoc()
{
    if (m_page == 0) return;
    m_page = 0;
    abortDocument();
}

// ---- runPrint --------------------------------------------------------------------

QString printFileFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("ファイル %1 に書き込めませんでした%2。")
        .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason));
}

bool runPrint(Printer& printer, const std::function<void(Printer&)>& body)
{
    // The wait pointer stands until the document is sent or abandoned; it
    // then goes back to what it was (a print begun in busy work leaves the
    // pointer to that work).
    const bool wasBusy = isBusy();
    setBusy(true);
    QString message = kPrinterNotConnected;
    try {
        body(printer);
        if (printer.Page() > 0) printer.EndDoc();
        setBusy(wasBusy);
        return true;
    } catch (const PrintFileError& e) {
        message = e.told() ? QString() : printFileFailedMessage(e.path(), e.reason());
    } catch (...) {
    }
    printer.KillDoc();
    setBusy(wasBusy);
    if (!message.isEmpty()) MsgBox(message, Msg::OKOnly);
    return false;
}
