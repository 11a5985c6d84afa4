#pragma once

#include <QByteArray>

namespace tavrin {

// The PDF writer maps each glyph back to the lowest code point the font gives it. The CJK fonts draw 一
// and the Kangxi radical ⼀ (and many more such pairs) with one glyph, so the text layer of a PDF (search,
// copy, screen readers) reads radicals where the page shows the ordinary characters. This rewrites every
// radical in the PDF's ToUnicode maps to the character it stands for (its compatibility form). The maps
// are plain text of fixed width, so the file keeps its length and every cross reference stays right.
QByteArray withOrdinaryCharactersInTextLayer(QByteArray pdf);

} // namespace tavrin
