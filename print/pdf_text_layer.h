#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// The PDF writer names each glyph by the lowest code point the font gives it. The CJK fonts draw 马 and
// the radical ⻢, 一 and ⼀, 胶 and 㬵 with one glyph, so the text layer of a PDF (search, copy, screen
// readers) would read look-alikes where the page shows the ordinary characters. This rewrites every code
// point of the PDF's ToUnicode maps that was not drawn to the look-alike ideograph that was (Unicode's
// radicals, spoofing and Z variants); `drawnText` is every text the pages show. The maps are plain text
// of fixed width, so the file keeps its length and every cross reference stays right.
QByteArray withDrawnCharactersInTextLayer(QByteArray pdf, const QString& drawnText);

} // namespace tavrin
