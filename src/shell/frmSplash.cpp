/*
 * Paints its logo in memory, so no image file is needed, and sets it left of a column with the
 * product name, version and maker.
 */
#include "frmSplash.h"

#include "Fonts.h"
#include "ProgramVersion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The logo: a blue disc with the product's initial.
QPixmap logoPicture()
{
    QPixmap pm(96, 96);
    // A new pixmap's pixels are undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 255));
    p.setPen(Qt::NoPen);
    // 4 + 88 + 4 = 96: the margin keeps the smoothed edge inside the pixmap.
    p.drawEllipse(4, 4, 88, 88);
    // Text needs a pen, which was off to leave the disc without an outline.
    p.setPen(QColor(128, 255, 255));
    p.setFont(makeFont("ＭＳ Ｐゴシック", 40, true));
    p.drawText(QRect(0, 0, 96, 96), Qt::AlignCenter, QStringLiteral("L"));
    return pm;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : Form(parent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Lumora"));

    auto* logo = new QLabel(this);
    logo->setPixmap(logoPicture());
    auto* product = new QLabel(QStringLiteral("Lumora"), this);
    product->setFont(makeFont("ＭＳ Ｐゴシック", 32, true));
    auto* maker = new QLabel(QStringLiteral("Tessavo"), this);
    maker->setFont(makeFont("ＭＳ Ｐゴシック", 12));
    auto* version = new QLabel(QStringLiteral("Ver. ") + programVersion(), this);
    version->setFont(makeFont("ＭＳ Ｐゴシック", 12));

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(version);
    // Takes the spare height, which pushes the maker to the bottom.
    texts->addStretch();
    texts->addWidget(maker);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    row->addWidget(logo, 0, Qt::AlignTop);
    row->addLayout(texts);
}
