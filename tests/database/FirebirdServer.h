#pragma once
// A Firebird server of a test's own: a free loopback port, a private configuration, lock folder
// and security database (with the user NUVEOBD8), stopped with its process group at the end.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace korva::test {

class FirebirdServer {
public:
    // Why no server can be started on this machine; empty when one can.
    static QString unavailableReason();

    // Starts the server and waits until it accepts connections; throws std::runtime_error.
    FirebirdServer();
    ~FirebirdServer();

    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // "127.0.0.1/<port>", the server part of a database location.
    QString address() const;

private:
    void prepareConfiguration();
    void addUser();
    void start();
    void stop();

    QTemporaryDir dir_;
    quint16 port_ = 0;
    QProcess process_;
};

}  // namespace korva::test
