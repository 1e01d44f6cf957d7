// Any bytes as a check template: a template that is taken must write out as
// a template that reads back to the very same settings.
#include "Check/QualityCheckTable.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QualityCheckTable::Settings settings = QualityCheckTable::defaults();
    const QualityCheckTable::TemplateProblem problem = QualityCheckTable::readTemplate(bytes, settings);
    if (problem == QualityCheckTable::TemplateTooLarge && size <= size_t(QualityCheckTable::MaxTemplateBytes))
        __builtin_trap();
    if (problem != QualityCheckTable::TemplateOk)
        return 0;
    const QJsonObject written = QualityCheckTable::toJson(settings);
    QualityCheckTable::Settings again = QualityCheckTable::defaults();
    if (QualityCheckTable::readTemplate(QJsonDocument(written).toJson(), again) != QualityCheckTable::TemplateOk)
        __builtin_trap();
    // Values were held to their ranges on the first read: the second changes nothing.
    if (QualityCheckTable::toJson(again) != written)
        __builtin_trap();
    return 0;
}
