// SPDX-License-Identifier: MIT
#include "app/StartupFailure.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Debian's packages of Qt's platform plugins.
QString pluginPackage(const QString &plugin)
{
    // Every plugin whose name starts with "wayland" maps to one package, so the Wayland variants
    // need no entries of their own.
    if (plugin.startsWith(QLatin1String("wayland")))
        return QStringLiteral("qt6-wayland");
    if (plugin == QLatin1String("eglfs") || plugin == QLatin1String("minimalegl"))
        return QStringLiteral("libqt6opengl6");
    if (plugin == QLatin1String("vnc"))
        return QStringLiteral("qt6-qpa-plugins");
    // Plugin names not matched here give an empty string, which StartupFailure reads as no known
    // package and answers with Qt's own list of plugins instead.
    for (const char *own : {"xcb", "offscreen", "minimal", "linuxfb", "vkkhrdisplay"})
        if (plugin == QLatin1String(own))
            return QStringLiteral("libqt6gui6");
    return {};
}

// A message of Qt's on one line, ending as a sentence ends.
QString sentence(const QString &text)
{
    // simplified() turns a message of several lines into one line with single spaces. An empty
    // message stays empty, so no lone '.' is made: "no display\n" becomes "no display.".
    QString line = text.simplified();
    if (!line.isEmpty() && !line.endsWith(u'.'))
        line += u'.';
    return line;
}

} // namespace

QString StartupFailure(const QList<TQtMessage> &said, const QString &fatal, const TDisplays &displays)
{
    // Static, so the pattern is compiled once. It captures the plugin name between the quotes.
    static const QRegularExpression missing(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    // With MultilineOption, '$' matches at the end of any line of fatal. The lazy capture leaves
    // out a final '.', so "Available platform plugins are: xcb, offscreen." gives "xcb,
    // offscreen".
    static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"),
                                              QRegularExpression::MultilineOption);
    QStringList causes;
    // Duplicates are dropped, so a plugin Qt reports twice is named once. Causes keep the order in
    // which they were first heard.
    auto add = [&](const QString &cause) {
        if (!causes.contains(cause))
            causes.append(cause);
    };
    for (const TQtMessage &message : said) {
        if (const QRegularExpressionMatch match = missing.match(message.Text); match.hasMatch()) {
            const QString plugin = match.captured(1);
            const QString package = pluginPackage(plugin);
            QString cause = QStringLiteral("the Qt platform plugin \"%1\" is not installed").arg(plugin);
            if (!package.isEmpty()) {
                cause += QStringLiteral(" (install %1)").arg(package);
            } else if (const QRegularExpressionMatch list = available.match(fatal); list.hasMatch()) {
                cause += QStringLiteral(" (Qt has: %1)").arg(list.captured(1).trimmed());
            }
            add(cause);
        } else if (message.Category == QLatin1String("qt.qpa.xcb")
                   && message.Text.contains(QLatin1String("could not connect to display"))) {
            // An empty X11 means DISPLAY was unset, so the message names no display.
            add(displays.X11.isEmpty() ? QStringLiteral("cannot open an X display")
                                       : QStringLiteral("cannot open the display ") + displays.X11);
        } else if (message.Text.contains(QLatin1String("Failed to create wl_display"))) {
            // Qt's Wayland client, like libwayland, takes wayland-0 for an unset name.
            add(QStringLiteral("cannot open the Wayland display ")
                + (displays.Wayland.isEmpty() ? QStringLiteral("wayland-0") : displays.Wayland));
        }
    }
    // Any recognised cause replaces Qt's raw words. Two failed plugins read as "cause one; cause
    // two".
    if (!causes.isEmpty())
        return causes.join(QStringLiteral("; "));
    // Qt's own words: what it said while it tried, then its verdict.
    QStringList words;
    // Each message, then the fatal one, each ended as a sentence and joined by single spaces.
    for (const TQtMessage &message : said)
        words.append(sentence(message.Text));
    words.append(sentence(fatal));
    return words.join(u' ');
}
