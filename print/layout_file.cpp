/*
 * Keeps each built-in report layout as an editable text file in the program folder and reads it
 * back for printing. loadReportLayout() finds the built-in layout, writes its file if there is
 * none, and parses the file against that layout. LayoutReader splits the text into keys and
 * values, the parser takes each key out once, and a key left over counts as unknown. Text that
 * breaks a rule ends in a DamagedFile failure naming the file, not in a silent return to the
 * built-in values.
 */
#include "layout_file.h"

#include "built_in_layouts.h"

#include "data/program_folder.h"
#include "dbf/failure.h"
#include "dbf/native_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

namespace tavrin {

namespace {

// Writer and parser share these keys. Changing one makes the files already in program folders
// unreadable, as the new key would be missing from them.
const QString NameKey = QStringLiteral("报表");
const QString KindKey = QStringLiteral("种类");
const QString DaysKey = QStringLiteral("天数");
const QString BandKey = QStringLiteral("班级数");
const QString PaperKey = QStringLiteral("纸张");
const QString OrientationKey = QStringLiteral("方向");
const QString MarginsKey = QStringLiteral("边距");
const QString FontKey = QStringLiteral("字体");
const QString TitleKey = QStringLiteral("标题字号");
const QString HeadingKey = QStringLiteral("表头字号");
const QString CourseKey = QStringLiteral("课程字号");
const QString DetailKey = QStringLiteral("小字字号");

constexpr double SmallestPoints = 4;
constexpr double LargestPoints = 96;
constexpr double LargestMarginMm = 100;
constexpr double SmallestPaintMm = 50; // what the margins must leave of the paper each way

struct Paper {
    QString name;
    QPageSize::PageSizeId id;
};
// The names are what the file holds. The order matters too: paperName() falls back on the second
// entry, A4.
const std::array<Paper, 6> Papers = {{{QStringLiteral("A3"), QPageSize::A3},
                                      {QStringLiteral("A4"), QPageSize::A4},
                                      {QStringLiteral("A5"), QPageSize::A5},
                                      {QStringLiteral("B4"), QPageSize::B4},
                                      {QStringLiteral("B5"), QPageSize::B5},
                                      {QStringLiteral("Letter"), QPageSize::Letter}}};

// This text is written to the file and compared again on reading, so a changed name makes existing
// files count as damaged.
QString kindName(ReportKind kind) {
    switch (kind) {
    case ReportKind::ClassTimetable:
        return QStringLiteral("班级课表");
    case ReportKind::TeacherTimetable:
        return QStringLiteral("任课表");
    case ReportKind::WholeSchool:
        break;
    }
    return QStringLiteral("全校总课表");
}

QString paperName(QPageSize::PageSizeId id) {
    for (const Paper& paper : Papers)
        if (paper.id == id)
            return paper.name;
    return Papers[1].name;
}

QString orientationName(QPageLayout::Orientation orientation) {
    return orientation == QPageLayout::Landscape ? QStringLiteral("横向") : QStringLiteral("纵向");
}

QString number(double value) {
    return QString::number(value, 'g', 6);
}

// Whole-school layouts carry a detail size of 0, below SmallestPoints, so the key is neither
// written nor read for them; a file that has it is refused by finish().
bool hasDetailLine(const ReportLayout& layout) {
    return layout.kind != ReportKind::WholeSchool;
}

// The bytes decoded whole, or nothing when they are not text of the decoder's encoding.
std::optional<QString> decodedWhole(const QByteArray& bytes, QStringDecoder decoder) {
    QString text = decoder.decode(bytes);
    // The error state is known only after decoding. isValid() is false when the system offers no
    // decoder of the requested name.
    if (!decoder.isValid() || decoder.hasError())
        return std::nullopt;
    return text;
}

// A layout file as the school's editor saved it: UTF-8 (as the program writes it), Unicode with the mark
// an editor puts in front, or GBK, which an editor on a Chinese Windows desktop saves as "ANSI".
std::optional<QString> layoutFileContent(const QByteArray& bytes) {
    // The order counts: a mark settles the encoding, then strict UTF-8 is tried, and GBK comes
    // last. Many UTF-8 texts are also valid GBK byte pairs and would turn into wrong characters if
    // GBK went first.
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes))
        return decodedWhole(bytes, QStringDecoder(*marked)); // the decoder drops the mark
    if (std::optional<QString> utf8 = decodedWhole(bytes, QStringDecoder(QStringConverter::Utf8)))
        return utf8;
    return decodedWhole(bytes, QStringDecoder("GBK"));
}

// What the user reads under the damaged-file text: which file, and that the built-in layout comes back.
std::string damagedLayoutHint(const QString& path) {
    return QStringLiteral("报表格式文件 %1 有误。删除这个文件，程序下次打印时重新写出原来的格式。")
        .arg(QDir::toNativeSeparators(path))
        .toStdString();
}

class LayoutReader {
  public:
    LayoutReader(const QByteArray& text, const QString& path) : path_(path) {
        const std::optional<QString> decoded = layoutFileContent(text);
        if (!decoded)
            damaged("neither UTF-8 nor GBK text");
        const QString content = *decoded;
        int lineNumber = 0;
        for (const QString& rawLine : content.split(QLatin1Char('\n'))) {
            // Blank and comment lines are counted too, so the number in the message is the one an
            // editor shows.
            ++lineNumber;
            // Trimming also removes the carriage return that Windows line ends leave after the
            // split.
            const QString line = rawLine.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // Covers both a line without "=" (-1) and one with nothing before it (0). Only the
            // first "=" divides, so a value may contain more of them.
            if (equals <= 0)
                damaged("line " + std::to_string(lineNumber) + " is no \"key = value\"");
            const QString key = line.left(equals).trimmed();
            // emplace() does not replace an existing entry but reports false, which is how a
            // repeated key is noticed.
            if (!values_.emplace(key, line.mid(equals + 1).trimmed()).second)
                damaged("key " + key.toStdString() + " given twice");
        }
    }

    // Removes the key as it hands out the value, so that finish() finds only keys nobody asked
    // for. A missing key is an error, never a default.
    QString take(const QString& key) {
        const auto found = values_.find(key);
        if (found == values_.end())
            damaged("no " + key.toStdString());
        QString value = found->second;
        values_.erase(found);
        return value;
    }

    // Compares the text exactly, not as a number: with 5 days in the program, "05" in the file is
    // refused.
    void expect(const QString& key, const QString& programValue) {
        if (take(key) != programValue)
            damaged(key.toStdString() + " is not " + programValue.toStdString());
    }

    double takeNumber(const QString& key, double lowest, double highest) {
        bool ok = false;
        const double value = take(key).toDouble(&ok);
        if (!ok || value < lowest || value > highest)
            damaged(key.toStdString() + " out of range");
        return value;
    }

    void finish() {
        if (!values_.empty())
            damaged("unknown key " + values_.begin()->first.toStdString());
    }

    // Being noreturn lets readPaper() and readOrientation() end in this call without a return
    // value.
    [[noreturn]] void damaged(const std::string& why) const {
        throw Failure(FailureKind::DamagedFile, "report layout " + path_.toStdString() + ": " + why,
                      damagedLayoutHint(path_));
    }

  private:
    QString path_;
    std::map<QString, QString> values_;
};

QPageSize::PageSizeId readPaper(LayoutReader& reader) {
    const QString wanted = reader.take(PaperKey);
    for (const Paper& paper : Papers)
        if (paper.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return paper.id;
    reader.damaged("unknown paper");
}

QPageLayout::Orientation readOrientation(LayoutReader& reader) {
    const QString wanted = reader.take(OrientationKey);
    for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait})
        if (wanted == orientationName(orientation))
            return orientation;
    reader.damaged("unknown orientation");
}

QMarginsF readMargins(LayoutReader& reader) {
    // Skipping empty parts allows several blanks between the numbers. The order is left, top,
    // right, bottom, as QMarginsF takes them.
    const QStringList parts = reader.take(MarginsKey).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        reader.damaged("margins need four numbers");
    std::array<double, 4> mm{};
    for (std::size_t i = 0; i < mm.size(); ++i) {
        bool ok = false;
        mm[i] = parts[static_cast<qsizetype>(i)].toDouble(&ok);
        if (!ok || mm[i] < 0 || mm[i] > LargestMarginMm)
            reader.damaged("margin out of range");
    }
    return QMarginsF(mm[0], mm[1], mm[2], mm[3]);
}

} // namespace

QString layoutFileName(std::string_view layoutName) {
    return QString::fromLatin1(layoutName.data(), static_cast<qsizetype>(layoutName.size())) +
           QStringLiteral(".txt");
}

QByteArray layoutFileText(const ReportLayout& layout) {
    QStringList lines;
    lines << QStringLiteral("# 报表格式：%1，一周%2天").arg(kindName(layout.kind)).arg(layout.days)
          << QStringLiteral("# 可以修改纸张（A3、A4、A5、B4、B5、Letter）、方向（横向、纵向）、")
          << QStringLiteral("# 边距（毫米：左 上 右 下）、字体和字号（磅）；前四项由程序决定，请勿修改。")
          << QStringLiteral("# 删除本文件，程序下次打印时重新写出原来的格式。") << QString();
    const auto line = [&](const QString& key, const QString& value) {
        lines << key + QStringLiteral(" = ") + value;
    };
    line(NameKey, QString::fromStdString(layout.name));
    line(KindKey, kindName(layout.kind));
    line(DaysKey, QString::number(layout.days));
    line(BandKey, QString::number(layout.bandClasses));
    line(PaperKey, paperName(layout.paper));
    line(OrientationKey, orientationName(layout.orientation));
    const QMarginsF& m = layout.marginsMm;
    line(MarginsKey,
         QStringList{number(m.left()), number(m.top()), number(m.right()), number(m.bottom())}.join(
             QLatin1Char(' ')));
    line(FontKey, layout.fontFamily);
    line(TitleKey, number(layout.titlePt));
    line(HeadingKey, number(layout.headingPt));
    line(CourseKey, number(layout.coursePt));
    if (hasDetailLine(layout))
        line(DetailKey, number(layout.detailPt));
    // The last line end gives the reader one more empty line, which it skips. No mark is put in
    // front, so reading takes the UTF-8 branch of layoutFileContent().
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

ReportLayout parseLayoutFile(const QByteArray& text, const ReportLayout& builtIn, const QString& path) {
    LayoutReader reader(text, path);
    // Starts from the built-in layout, so what the file does not hold, such as the detail size of
    // a whole-school layout, keeps its built-in value.
    ReportLayout layout = builtIn;
    reader.expect(NameKey, QString::fromStdString(builtIn.name));
    reader.expect(KindKey, kindName(builtIn.kind));
    reader.expect(DaysKey, QString::number(builtIn.days));
    reader.expect(BandKey, QString::number(builtIn.bandClasses));
    layout.paper = readPaper(reader);
    layout.orientation = readOrientation(reader);
    layout.marginsMm = readMargins(reader);
    layout.fontFamily = reader.take(FontKey);
    if (layout.fontFamily.isEmpty())
        reader.damaged("no font");
    layout.titlePt = reader.takeNumber(TitleKey, SmallestPoints, LargestPoints);
    layout.headingPt = reader.takeNumber(HeadingKey, SmallestPoints, LargestPoints);
    layout.coursePt = reader.takeNumber(CourseKey, SmallestPoints, LargestPoints);
    if (hasDetailLine(layout))
        layout.detailPt = reader.takeNumber(DetailKey, SmallestPoints, LargestPoints);
    // Must come after the last take; any earlier and keys still to be read would be reported as
    // unknown.
    reader.finish();
    // Margins that are each within range can still use up the sheet together. Upright A5 is 148 mm
    // wide, so 50 mm left and right would leave 48 mm, below SmallestPaintMm.
    const QSizeF paint = layout.pageLayout().paintRect(QPageLayout::Millimeter).size();
    if (paint.width() < SmallestPaintMm || paint.height() < SmallestPaintMm)
        reader.damaged("the margins leave too little of the paper");
    return layout;
}

namespace {

// Writes the built-in layout's file whole, or not at all.
void writeLayoutFile(const QString& path, const ReportLayout& builtIn) {
    // QSaveFile puts the file in place only at commit(). A partly written file would exist next
    // time, and so be parsed and reported as damaged instead of being written again.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(layoutFileText(builtIn)) < 0 || !file.commit())
        throw Failure(FailureKind::DiskFullOrReadOnly, "cannot write report layout " + path.toStdString());
}

} // namespace

void writeMissingLayoutFiles(const ProgramFolder& folder) {
    for (const ReportLayout& layout : builtInLayouts()) {
        const QString path = folder.filePath(layoutFileName(layout.name));
        // A file that exists is left untouched, so the user's changes survive.
        if (!QFileInfo::exists(path))
            writeLayoutFile(path, layout);
    }
}

ReportLayout loadReportLayout(const ProgramFolder& folder, std::string_view layoutName) {
    const std::optional<ReportLayout> builtIn = builtInLayout(layoutName);
    if (!builtIn)
        throw Failure(FailureKind::Other, "no report layout " + std::string(layoutName));
    const QString path = folder.filePath(layoutFileName(layoutName));
    if (native::existsAsNonRegular(path))
        // A folder, FIFO or device under the layout's name: never opened, never waited on.
        throw Failure(FailureKind::DamagedFile, "report layout is no file " + path.toStdString(),
                      damagedLayoutHint(path));
    // Only a missing file is written. It is then read back through the same parser as an edited
    // one, so both take one path.
    if (!QFileInfo::exists(path))
        writeLayoutFile(path, *builtIn);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(FailureKind::AccessDenied, "cannot read report layout " + path.toStdString());
    return parseLayoutFile(file.readAll(), *builtIn, path);
}

} // namespace tavrin
