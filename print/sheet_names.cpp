/*
 * Makes sheet names that are legal and unique within one workbook, with one SheetNames object per
 * workbook. A name is cleaned, then numbered until it is free, and its case-folded form is
 * remembered.
 */
#include "sheet_names.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

constexpr qsizetype LongestName = 31;

QString withoutLooseEnds(QString name) {
    const auto loose = [](QChar c) { return c == QLatin1Char('\'') || c.isSpace(); };
    while (!name.isEmpty() && loose(name.back()))
        name.chop(1);
    while (!name.isEmpty() && loose(name.front()))
        name.remove(0, 1);
    return name;
}

// At most `length` units of text, never half of a character that takes two.
QString cutTo(QString name, qsizetype length) {
    if (name.size() > length) {
        name.truncate(length);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    return withoutLooseEnds(name);
}

QString cleaned(QString name) {
    // Refused characters go before the cut, so they take up none of the 31 units.
    static const QRegularExpression refused(QStringLiteral("[\\x{0}-\\x{1f}\\[\\]:*?/\\\\]"));
    return cutTo(name.remove(refused), LongestName);
}

} // namespace

// The spreadsheet keeps this name for a sheet of its own.
SheetNames::SheetNames() : taken_{QStringLiteral("history")} {}

QString SheetNames::take(const QString& wanted, const QString& fallback) {
    QString base = cleaned(wanted);
    if (base.isEmpty())
        base = cleaned(fallback);
    QString name = base;
    // Each try starts from `base`, so numbers do not pile up: "(2)" leaves 28 units for the base,
    // "(10)" leaves 27. An empty base is not free either and becomes "(2)".
    for (int copy = 2; !isFree(name); ++copy) {
        const QString number = QStringLiteral("(%1)").arg(copy);
        name = cutTo(base, LongestName - number.size()) + number;
    }
    taken_.insert(name.toCaseFolded());
    return name;
}

bool SheetNames::isFree(const QString& name) const {
    return !name.isEmpty() && !taken_.contains(name.toCaseFolded());
}

} // namespace tavrin
