/*
 * Turns a failure into the number and text the user gets. reportOfFailure() finds the kind and
 * leaves the choice to reportOfKind(); two of the texts have functions of their own because
 * start-up also shows them without a failure at hand.
 */
#include "failure_report.h"

#include "dbf/failure.h"

namespace tavrin::app {

FailureReport reportOfKind(FailureKind kind) {
    switch (kind) {
    case FailureKind::DamagedFile:
        return {55, QStringLiteral("系统某些文件毁坏，不能正常运行！请恢复后再使用！")};
    case FailureKind::AccessDenied:
        return {1705, accessDeniedText()};
    case FailureKind::DiskFullOrReadOnly:
        return {56, diskFullText()};
    case FailureKind::PrinterDriver:
        return {1643, QStringLiteral("打印机驱动程序被损坏，请恢复打印机驱动程序！")};
    case FailureKind::NoPrinter:
        return {1644, QStringLiteral("没有安装打印机！请安装打印机！")};
    case FailureKind::Other:
        break;
    }
    return {0, QStringLiteral("系统发生错误，不能正常运行！请重新安装！")};
}

QString diskFullText() {
    return QStringLiteral("磁盘已满或文件夹不能写入，数据不能保存！请腾出磁盘空间或去掉写保护后再使用！");
}

QString accessDeniedText() {
    return QStringLiteral("不能存取文件！可能是您连续运行多次本软件！");
}

FailureReport reportOfFailure(std::exception_ptr failure) {
    try {
        // Rethrowing is how the type behind an exception_ptr is reached. The pointer must not be
        // null here.
        std::rethrow_exception(failure);
    } catch (const Failure& known) {
        FailureReport report = reportOfKind(known.kind());
        if (!known.hint().empty())
            report.text += QLatin1Char('\n') + QString::fromStdString(known.hint());
        return report;
    } catch (...) {
        // A std::bad_alloc, for example, is no Failure and gets number 0 with the general text.
        return reportOfKind(FailureKind::Other);
    }
}

} // namespace tavrin::app
