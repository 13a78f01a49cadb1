#pragma once
// The images of the file list's rows and of the log grid, drawn once: 0 created with errors,
// 1 generated, 2 without records, 3 being filled, 4 with warnings, 5 not generated (the run
// stopped while the file was being written).

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace korva::ui {

constexpr int kStateImageCount = 6;

QPixmap stateImage(int index);
QIcon stateIcon(int index);
// The legend's caption of each image: "Criado com Erros", "Gerado com Sucesso", ...
QString stateLegend(int index);

// The power symbol of the exit button.
QPixmap exitImage(int size);

}  // namespace korva::ui
