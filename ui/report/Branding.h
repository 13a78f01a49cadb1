#pragma once
// The supplier's name, web address and emblem, shown on the side bar, the status bar and the
// printed report's footer.

#include <QImage>
#include <QString>

namespace korva::report {

QString companyName();
QString companyWebAddress();
// The supplier line of the printed report's footer.
QString supplierLine();
// The emblem: a white document with a folded corner on a teal square, `size` pixels wide.
QImage productMark(int size);

}  // namespace korva::report
