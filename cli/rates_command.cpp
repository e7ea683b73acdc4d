// loancalc-cli rates [--feed URL] [--store FILE] [--timeout-ms N]
// Runs the rate start-up once (the feed when a host or URL is given, else the shipped
// document; then the cache, then the built-in tables; the cache is written after a
// document was read whole) and prints what it settled on, with the reason the document
// was not used ("failure") and whether the cache was written ("cached", else why not in
// "cacheFailure"); the loader also writes either reason to stderr as one line.
//
// loancalc-cli rates --check FILE [--timeout-ms N]
// Reads FILE as the calculator reads a rate document and prints its lists, or the reason
// it is refused (exit 2).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include <QCoreApplication>
#include <QUrl>

#include "args.h"
#include "commands.h"
#include "json_writer.h"
#include "output.h"
#include "rates/app_settings.h"
#include "rates/document_check.h"
#include "rates/lv_data.h"
#include "rates/rate_document.h"
#include "rates/rate_loader.h"

namespace cli {

namespace {

void writeText(JsonWriter& w, const rates::RateText& text) {
    if (text)
        w.string(text->toStdString());
    else
        w.null();
}

// A reason, or null for none.
void writeReason(JsonWriter& w, const QString& reason) {
    if (reason.isEmpty())
        w.null();
    else
        w.string(reason.toStdString());
}

void writeRates(JsonWriter& w, const std::vector<rates::RateText>& texts) {
    w.beginArray();
    for (const auto& t : texts) writeText(w, t);
    w.endArray();
}

void writeList(JsonWriter& w, const rates::RateList& list) {
    w.beginArray();
    for (const rates::RateItem& item : list) {
        w.beginObject();
        w.key("limit15");
        writeText(w, item.limit15);
        w.key("limit5");
        writeText(w, item.limit5);
        w.key("limit35");
        writeText(w, item.limit35);
        w.key("label");
        w.string(item.label.toStdString());
        w.endObject();
    }
    w.endArray();
}

void writeRecord(JsonWriter& w, const rates::LevelRecord& record) {
    w.beginObject();
    w.key("label");
    writeText(w, record.label);
    w.key("tLimit");
    writeRates(w, record.tLimit);
    w.key("bLimit");
    if (record.bLimit)
        writeRates(w, *record.bLimit);
    else
        w.null();
    w.endObject();
}

// The lists, default records and note, inside an object the caller has begun.
void writeSettled(JsonWriter& w, const rates::RateData& data) {
    w.key("defaultSylvDate");
    writeList(w, data.defaultSylvDate);
    w.key("defaultGjjlvDate");
    writeList(w, data.defaultGjjlvDate);
    w.key("defaultSyLv");
    writeRecord(w, data.defaultSyLv);
    w.key("defaultGjjLv");
    writeRecord(w, data.defaultGjjLv);
    w.key("note");
    writeText(w, data.note);
}

std::string toJson(const rates::RateData& data) {
    JsonWriter w;
    w.beginObject();
    w.key("source");
    w.string(rates::sourceName(data.source));
    writeSettled(w, data);
    w.key("failure");
    writeReason(w, data.failure);
    w.key("cached");
    w.boolean(data.cached);
    w.key("cacheFailure");
    writeReason(w, data.cacheFailure);
    w.endObject();
    return w.text();
}

std::string rateCell(const rates::RateText& text) { return text ? text->toStdString() : "--"; }

const char* sourceText(rates::RateSource source) {
    switch (source) {
    case rates::RateSource::Feed: return "利率网络数据";
    case rates::RateSource::Shipped: return "随程序提供的利率文件";
    case rates::RateSource::Cache: return "本地缓存";
    case rates::RateSource::Builtin: break;
    }
    return "内置利率表";
}

std::string listsText(const rates::RateData& data);

std::string toText(const rates::RateData& data) {
    std::string out = "利率来源：" + std::string(sourceText(data.source)) + " (" + rates::sourceName(data.source) + ")\n";
    if (!data.failure.isEmpty()) out += "未使用利率文件：" + data.failure.toStdString() + '\n';
    return out + listsText(data);
}

// The note and the two rate lists as the rate table views show them, newest period first.
std::string listsText(const rates::RateData& data) {
    std::string out;
    if (data.note) out += data.note->toStdString() + '\n';
    TextTable sy;
    sy.row({"\n商业贷款利率（%）"});
    sy.row({"时间", "3年以内", "3至5年", "5年以上"});
    for (const rates::RateItem& item : data.defaultSylvDate)
        sy.row({item.label.toStdString(), rateCell(item.limit15), rateCell(item.limit35), rateCell(item.limit5)});
    sy.row({"\n公积金贷款利率（%）"});
    sy.row({"时间", "5年以内", "5年以上"});
    for (const rates::RateItem& item : data.defaultGjjlvDate)
        sy.row({item.label.toStdString(), rateCell(item.limit15), rateCell(item.limit5)});
    return out + sy.text();
}

std::chrono::milliseconds timeoutOption(const Args& args) {
    if (!args.has("timeout-ms")) return rates::FeedFetch::kDefaultTimeout;
    const double ms = args.number("timeout-ms");
    if (ms < kMinTimeoutMs || ms > kMaxTimeoutMs || std::floor(ms) != ms)
        throw UsageError("--timeout-ms must be a whole number of milliseconds from " + std::to_string(kMinTimeoutMs) +
                         " to " + std::to_string(kMaxTimeoutMs));
    return std::chrono::milliseconds(static_cast<long long>(ms));
}

// What a maintainer of a rate document wants to know beyond its acceptance.
std::string warningsText(const std::vector<QString>& warnings) {
    std::string out;
    for (const QString& w : warnings) out += "注意：" + w.toStdString() + '\n';
    return out;
}

int checkDocument(const std::string& file, const Output output, std::chrono::milliseconds timeout) {
    QString failure;
    std::optional<rates::RateData> data;
    if (const auto bytes = rates::readDocumentFile(QString::fromStdString(file), &failure))
        data = rates::settleDocument(*bytes, &failure, QDeadlineTimer(timeout));
    if (!data) {
        std::fprintf(stderr, "loancalc-cli rates: %s: %s\n", file.c_str(), failure.toStdString().c_str());
        return 2;
    }
    const std::vector<QString> warnings = rates::documentWarnings(*data);
    for (const QString& w : warnings) std::fprintf(stderr, "loancalc-cli rates: %s: %s\n", file.c_str(), qUtf8Printable(w));
    if (output == Output::Text) {
        print("利率文件可用：" + file + '\n' + warningsText(warnings) + listsText(*data));
        return 0;
    }
    JsonWriter w;
    w.beginObject();
    w.key("file");
    w.string(file);
    writeSettled(w, *data);
    w.key("warnings");
    w.beginArray();
    for (const QString& warning : warnings) w.string(warning.toStdString());
    w.endArray();
    w.endObject();
    print(w.text() + '\n');
    return 0;
}

}  // namespace

int runRates(int argc, char** argv) {
    Args args(argc, argv, 2, {"feed", "store", "timeout-ms", "check"}, {kJsonFlag});
    const Output output = chooseOutput(args);
    if (!args.positionals().empty()) throw UsageError("unexpected argument " + args.positionals().front());
    const std::chrono::milliseconds timeout = timeoutOption(args);

    if (args.has("check")) {
        if (args.has("feed") || args.has("store")) throw UsageError("--check reads one file: no --feed or --store");
        const std::string file = args.text("check");
        if (file.empty()) throw UsageError("--check needs a file name");
        return checkDocument(file, output, timeout);
    }

    std::optional<QUrl> feed;
    if (args.has("feed")) {
        const std::string text = args.text("feed");
        QUrl url(QString::fromStdString(text), QUrl::StrictMode);
        if (!rates::isHttpUrl(url)) throw UsageError("--feed is not an http or https URL: " + text);
        feed = url;
    }
    std::optional<QString> store;
    if (args.has("store")) {
        const std::string text = args.text("store");
        store = QString::fromStdString(text);
        if (store->isEmpty()) throw UsageError("--store needs a file name");
        if (!rates::LvData::isStorable(*store)) throw UsageError("--store is not a regular file: " + text);
    }

    // Qt may take options of its own out of argv; the tool's own are read already.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    rates::AppSettings::applyProgramNames();

    const rates::AppSettings settings;
    rates::RateLoader loader(settings);
    loader.setShippedFile(rates::shippedDocumentFile(QCoreApplication::applicationDirPath()));
    if (feed) loader.setFeedUrl(*feed);
    if (store) loader.setStoreFile(*store);
    loader.setTimeout(timeout);

    std::string out;
    loader.start([&](const rates::RateData& data) {
        out = output == Output::Text ? toText(data) : toJson(data);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();

    print(out);
    if (output != Output::Text) std::fputc('\n', stdout);
    return 0;
}

}  // namespace cli
