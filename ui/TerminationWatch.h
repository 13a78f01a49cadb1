#pragma once
// A request to end the desktop program from outside (SIGTERM from a shutdown or a service
// manager, Ctrl+C in the terminal that started it) ends it as closing its window does: a run
// under way is cancelled and names the file it left unfinished. Nobody is there to answer a box
// any more, so from then on every box is written on stderr and answered with its default.

#include <QObject>
#include <QTimer>

namespace korva::ui {

class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);

signals:
    void terminationRequested();

private:
    void poll();

    QTimer timer_;
    bool seen_ = false;
};

}  // namespace korva::ui
