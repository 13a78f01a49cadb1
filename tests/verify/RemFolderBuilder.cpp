#include "RemFolderBuilder.h"

#include "core/FieldEncoder.h"
#include "core/Windows1252.h"
#include "layouts/AllLayouts.h"

#include <QFile>
#include <stdexcept>

namespace korva::test {

RemFolderBuilder::RemFolderBuilder() = default;

RemFolderBuilder& RemFolderBuilder::record(const QString& file, const Columns& columns)
{
    static const engine::LayoutCatalog catalog = layouts::allLayouts();
    const engine::Layout* layout = catalog.find(file);
    if (!layout)
        throw std::invalid_argument("no layout for " + file.toStdString());
    QString text;
    for (const engine::FieldSpec& field : layout->fields) {
        const QString value = field.source.kind == engine::FieldSource::Kind::Constant ? field.source.text
                                                                                         : columns.value(field.source.text);
        appendField(text, field.code, value, field.width);
    }
    files_[file.toLower()] += encodeWindows1252(text) + "\r\n";
    return *this;
}

RemFolderBuilder& RemFolderBuilder::empty(const QString& file)
{
    files_[file.toLower()];
    return *this;
}

QString RemFolderBuilder::write()
{
    for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
        QFile out(dir_.filePath(it.key()));
        if (!out.open(QIODevice::WriteOnly) || out.write(it.value()) != it.value().size())
            throw std::runtime_error("cannot write " + out.fileName().toStdString());
    }
    return dir_.path();
}

}  // namespace korva::test
