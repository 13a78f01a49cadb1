#pragma once
// Shows a generation run on a terminal: file rows as files close, progress, log messages.

#include "engine/RunObserver.h"

#include <functional>

namespace korva::cli {

class TerminalObserver : public engine::RunObserver {
public:
    // cancelRequested: polled at every fixed point (Ctrl+C, SIGTERM); onCancel asks the run to stop.
    TerminalObserver(std::function<bool()> cancelRequested, std::function<void()> onCancel);

    void fileRowCreated(const engine::FileRow& row) override;
    void progress(int done, int total) override;
    void fileClosed(const engine::FileRow& row) override;
    void logMessageAdded(const engine::LogMessage& message, const QString& contaErrosText,
                         const QString& erroIgnoradoText) override;
    void processEvents() override;
    void cancelled() override;
    void runFinished(engine::RunOutcome outcome, const QString& text) override;

private:
    void clearProgress();

    std::function<bool()> cancelRequested_;
    std::function<void()> onCancel_;
    bool interactive_;
    QString currentFile_;
    int lastPercent_ = -1;
    bool progressShown_ = false;
    bool cancelled_ = false;
};

}  // namespace korva::cli
