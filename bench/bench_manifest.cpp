// Reading a hostile version manifest: an attribute of 4 MB of "&" with no ";"
// anywhere. Entity decoding looks for each reference's ";" only as far as the
// longest reference reaches, so the time grows with the text, not its square.
//
// And showing it: "检测升级" through the real window against the loopback demo
// server, from the click until the offer box is up (it is then declined), for
// a manifest whose 升级说明 is one short sentence (the anchor) and one whose
// 升级说明 is 4 MB on one line. The box shows only the first lines of long
// notes, so the two should take about as long.

#include "app/main_window.h"
#include "demo_server.h"
#include "platform/ui/qt_path.h"
#include "update/manifest_reader.h"
#include "update/ui/update_checker.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr std::size_t kAttributeBytes = 4u << 20;

void BM_DecodeEntitiesOfAmpersands(benchmark::State& state) {
    const std::string raw(static_cast<std::size_t>(state.range(0)), '&');
    for (auto _ : state)
        benchmark::DoNotOptimize(ssq::update::decodeEntities(raw));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DecodeEntitiesOfAmpersands)
    ->Arg(400 << 10)
    ->Arg(kAttributeBytes)
    ->Unit(benchmark::kMillisecond);

// The whole manifest: load, then read the attribute as the update check does.
void BM_ManifestWithAmpersandAttribute(benchmark::State& state) {
    const std::string manifest = "<?xml version=\"1.0\"?><root><info notes=\"" +
                                 std::string(kAttributeBytes, '&') + "\"/></root>";
    ssq::update::ManifestReader reader;
    for (auto _ : state) {
        reader.load(manifest);
        benchmark::DoNotOptimize(reader.attribute("root/info", "notes"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * manifest.size()));
}
BENCHMARK(BM_ManifestWithAmpersandAttribute)->Unit(benchmark::kMillisecond);

// A manifest offering 3.3 with notes of about `bytes` bytes (UTF-8) on one line.
std::string offerManifest(std::size_t bytes) {
    const std::string sentence = "修正若干问题，提高读取速度。";
    std::string notes = sentence;
    while (notes.size() + sentence.size() <= bytes)
        notes += sentence;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><最新版本><版本信息 版本号=\"3.3\" "
           "升级说明=\"" +
           notes +
           "\" 下载地址=\"http://127.0.0.1:1/p.zip\" 文件标题=\"标题\" "
           "文件名=\"p.zip\"/></最新版本>";
}

void BM_OfferBoxShown(benchmark::State& state) {
    ssq::demo::Options options;
    ssq::demo::Canned manifest;
    manifest.body = offerManifest(static_cast<std::size_t>(state.range(0)));
    manifest.contentType = "text/xml";
    options.files["/澜舟号录.xml"] = manifest;
    ssq::demo::Server server(std::move(options));
    if (!server.start(0)) {
        state.SkipWithError("demo server did not start");
        return;
    }
    QTemporaryDir runDirectory;
    ssq::app::AppConfig config;
    config.resultsServer = "http://127.0.0.1:1";
    config.updateServer = server.baseUrl();
    ssq::app::MainWindow window(config);
    auto* checker = window.findChild<ssq::update::UpdateChecker*>(QStringLiteral("UpdateChecker"));
    checker->launcher().setRunDirectory(ssq::platform::pathOfQString(runDirectory.path()));
    checker->launcher().setEndProgram([](int) {});
    window.show();
    QApplication::processEvents();
    auto* action = window.findChild<QAction*>(QStringLiteral("检测升级"));

    // Declines the offer as soon as it is on screen.
    QTimer decline;
    QObject::connect(&decline, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible())
            box->button(QMessageBox::Cancel)->click();
    });
    decline.start(1);
    for (auto _ : state)
        action->trigger();
    state.counters["notes_bytes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OfferBoxShown)
    ->Arg(64) // the anchor: a usual note
    ->Arg(kAttributeBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
