// Program tests whose program searches the network run again, in a child
// of the test, inside a network namespace of their own with only the
// loopback device, so that the device search's broadcasts stay on it.
#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <string>

// The scenario runs in a child of the test in a private network namespace.
inline bool InPrivateNetwork() { return std::getenv("HV_PRIVATE_NETWORK") != nullptr; }

// Runs this test again in a network namespace with only the loopback
// device, up, and a route that keeps broadcasts on it. False when the
// system gives no namespace to an ordinary user.
inline bool RunInPrivateNetwork(const std::string& filter, QString* output, int* status) {
    QProcess probe;
    probe.start("unshare", {"-rn", "true"});
    if (!probe.waitForFinished(5000) || probe.exitCode() != 0) return false;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HV_PRIVATE_NETWORK", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QFile::symLinkTarget("/proc/self/exe");
    child.start("unshare", {"-rn", "sh", "-c",
                            "ip=/usr/sbin/ip; [ -x $ip ] || ip=/sbin/ip; "
                            "$ip link set lo up && $ip route add 255.255.255.255/32 dev lo && "
                            "$ip route add 10.9.0.0/16 dev lo && exec \"$0\" \"$@\"",
                            self, QString::fromStdString("--gtest_filter=" + filter)});
    child.waitForFinished(600000);
    *output = QString::fromUtf8(child.readAll());
    *status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return true;
}
