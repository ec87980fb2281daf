// Runs one end-to-end driver script against the game and checks every answer.
//
//   e2e_runner [--root DIR] [--keep] [--timeout S] GAME CONTENT_DIR SCRIPT.jsonl
//
// The script is JSON lines. An optional first line {"args":[...], "exit":0} gives extra command-line
// arguments of the game (and the exit code the run must end with); relative paths after --content
// and --data-dir are read against the source tree (--root, by default the tree this tool was built
// from). The runner adds --content CONTENT_DIR and a fresh --data-dir unless the arguments give
// them, and starts the game in a fresh working directory (so screenshots land there), removed
// afterwards unless --keep. Every other line is a command, sent to the game as is after its
// "expect" object is taken out; the answer must match {"ok":true} overlaid with "expect": every
// expected key present and equal, nested objects alike, arrays element by element and of the same
// length, numbers within 1e-4. A line that is not JSON is sent unchanged and must fail ({"ok":false}).
// Lines starting with # are comments.
//
// A header may also start a web server for the game to talk to, on a free port of 127.0.0.1, alive
// for the whole run: "serve" maps request paths to answers,
//   {"args":["--setting","promoList={server}/list.json"],
//    "serve":{"/list.json":{"body":"{...}"}, "/a.png":{"file":"tests/fixtures/web/a.png"},
//             "/missing.png":{"status":404}, "/silent.json":{"hang":true}}}
// (a "file" is read against the source tree; "hang" never answers while the run lasts). Every
// "{server}" in the arguments, the commands, their "expect" and the served bodies becomes the server's
// address, http://127.0.0.1:PORT.
//
// Each failure is printed with its line, the command, the expected and the actual answer; the last
// line is "N passed, N failed", and the exit code is 0 only when nothing failed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr double NUMBER_TOLERANCE = 1e-4;

struct Step {
    int line = 0;
    std::string send;  // exactly what goes to the game
    Json expect;
};

struct Script {
    std::vector<std::string> args;
    int exitCode = 0;
    Json serve;  // null: no server
    std::vector<Step> steps;
};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool ReadScript(const std::string& path, Script& script, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string raw;
    bool first = true;
    for (int number = 1; std::getline(file, raw); ++number) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        Json command = Json::parse(line, nullptr, false);
        bool header = first && command.is_object() &&
                      (command.contains("args") || command.contains("serve")) && !command.contains("cmd");
        first = false;
        if (header) {
            if (command.contains("serve")) {
                if (!command["serve"].is_object()) {
                    error = path + ":" + std::to_string(number) + ": \"serve\" maps paths to answers";
                    return false;
                }
                script.serve = command["serve"];
            }
            if (!command.value("args", Json::array()).is_array()) {
                error = path + ":" + std::to_string(number) + ": \"args\" is a list of strings";
                return false;
            }
            for (auto& a : command.value("args", Json::array())) {
                if (!a.is_string()) {
                    error = path + ":" + std::to_string(number) + ": \"args\" is a list of strings";
                    return false;
                }
                script.args.push_back(a.get<std::string>());
            }
            if (command.contains("exit")) {
                if (!command["exit"].is_number_integer()) {
                    error = path + ":" + std::to_string(number) + ": \"exit\" is an exit code";
                    return false;
                }
                script.exitCode = command["exit"].get<int>();
            }
            continue;
        }
        Step step;
        step.line = number;
        if (command.is_discarded()) {
            step.send = line;  // a malformed line on purpose: the game must refuse it
            step.expect = {{"ok", false}};
        } else {
            step.expect = {{"ok", true}};
            if (command.is_object() && command.contains("expect")) {
                if (!command["expect"].is_object()) {
                    error = path + ":" + std::to_string(number) + ": \"expect\" is an object";
                    return false;
                }
                for (auto& [k, v] : command["expect"].items()) step.expect[k] = v;
                command.erase("expect");
            }
            step.send = command.dump();
        }
        script.steps.push_back(std::move(step));
    }
    return true;
}

// Whether `actual` holds everything in `expected`; `where` names the first difference.
bool Matches(const Json& expected, const Json& actual, std::string& where) {
    if (expected.is_number() && actual.is_number()) {
        if (std::fabs(expected.get<double>() - actual.get<double>()) <= NUMBER_TOLERANCE) return true;
        where = ": " + actual.dump() + " is not " + expected.dump();
        return false;
    }
    if (expected.is_object()) {
        if (!actual.is_object()) {
            where = ": " + actual.dump() + " is not an object";
            return false;
        }
        for (auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) {
                where = "." + key + ": missing";
                return false;
            }
            if (!Matches(value, actual[key], where)) {
                where = "." + key + where;
                return false;
            }
        }
        return true;
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) {
            where = ": " + actual.dump() + " is not a list of " + std::to_string(expected.size());
            return false;
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!Matches(expected[i], actual[i], where)) {
                where = "." + std::to_string(i) + where;
                return false;
            }
        }
        return true;
    }
    if (expected == actual) return true;
    where = ": " + actual.dump() + " is not " + expected.dump();
    return false;
}

bool IsPathOption(const std::string& name) {
    return name == "--content" || name == "--data-dir";
}

std::string Rooted(const std::string& value, const fs::path& root) {
    fs::path p(value);
    return p.is_relative() ? (root / p).lexically_normal().string() : value;
}

// The script's arguments with their relative paths read against the source tree; notes which of the
// runner's defaults they replace.
std::vector<std::string> ResolveArgs(const std::vector<std::string>& args, const fs::path& root,
                                     bool& hasContent, bool& hasDataDir) {
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        size_t eq = a.find('=');
        std::string name = a.substr(0, eq);
        if (name == "--content") hasContent = true;
        if (name == "--data-dir") hasDataDir = true;
        if (IsPathOption(name) && eq != std::string::npos) {
            out.push_back(name + "=" + Rooted(a.substr(eq + 1), root));
        } else if (IsPathOption(name) && i + 1 < args.size()) {
            out.push_back(a);
            out.push_back(Rooted(args[++i], root));
        } else {
            out.push_back(a);
        }
    }
    return out;
}

class Game {
public:
    bool Start(const std::vector<std::string>& argv, const fs::path& workDir, std::string& error) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            error = std::string("pipe: ") + std::strerror(errno);
            return false;
        }
        std::vector<char*> cargv;
        for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
        cargv.push_back(nullptr);
        pid = fork();
        if (pid < 0) {
            error = std::string("fork: ") + std::strerror(errno);
            return false;
        }
        if (pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[0]);
            close(toChild[1]);
            close(fromChild[0]);
            close(fromChild[1]);
            if (chdir(workDir.c_str()) != 0) _exit(126);
            execv(cargv[0], cargv.data());
            std::fprintf(stderr, "e2e_runner: cannot start %s: %s\n", cargv[0], std::strerror(errno));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input = toChild[1];
        output = fromChild[0];
        return true;
    }

    bool Send(const std::string& line) {
        std::string data = line + "\n";
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = write(input, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // The next line the game writes; nothing at its end or after `timeoutSeconds`.
    std::optional<std::string> ReadLine(double timeoutSeconds, bool& timedOut) {
        timedOut = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (true) {
            if (size_t nl = buffer.find('\n'); nl != std::string::npos) {
                std::string line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                return line;
            }
            if (ended) {
                if (buffer.empty()) return std::nullopt;
                std::string rest;
                rest.swap(buffer);
                return rest;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                timedOut = true;
                return std::nullopt;
            }
            pollfd p{output, POLLIN, 0};
            int r = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
            if (r < 0 && errno != EINTR) ended = true;
            if (r <= 0) continue;
            char chunk[4096];
            ssize_t n = read(output, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                ended = true;
            else
                buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    void CloseInput() {
        if (input >= 0) close(input);
        input = -1;
    }

    // Waits for the game to end; kills it after `timeoutSeconds`. The wait status, or nothing when killed.
    std::optional<int> Wait(double timeoutSeconds) {
        CloseInput();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        int status = 0;
        while (true) {
            pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) break;
            if (r < 0 && errno != EINTR) return std::nullopt;
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                pid = -1;
                return std::nullopt;
            }
            usleep(10000);
        }
        pid = -1;
        return status;
    }

    ~Game() {
        CloseInput();
        if (output >= 0) close(output);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string buffer;
    bool ended = false;
};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The script's web server: each path answers as the script says; "hang" holds the request until the
// server stops.
class WebServer {
public:
    bool Start(const Json& routes, const fs::path& root, std::string& error) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            error = "serve: no free port";
            return false;
        }
        for (auto& [path, answer] : routes.items()) {
            if (!answer.is_object()) {
                error = "serve: the answer of " + path + " is an object";
                return false;
            }
            Route route;
            route.status = answer.value("status", 200);
            route.type = answer.value("type", "application/octet-stream");
            route.hang = answer.value("hang", false);
            if (answer.contains("file")) {
                std::ifstream in(Rooted(answer["file"].get<std::string>(), root), std::ios::binary);
                if (!in) {
                    error = "serve: cannot read " + answer["file"].get<std::string>();
                    return false;
                }
                route.body.assign(std::istreambuf_iterator<char>(in), {});
            } else {
                route.body = answer.value("body", "");
                ReplaceAll(route.body, "{server}", Address());
            }
            server.Get(path, [this, route](const httplib::Request&, httplib::Response& res) {
                if (route.hang) {
                    std::unique_lock lock(mutex);
                    released.wait(lock, [this] { return stopping; });
                    return;
                }
                res.status = route.status;
                res.set_content(route.body, route.type);
            });
        }
        thread = std::thread([this] { server.listen_after_bind(); });
        return true;
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }
    ~WebServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        released.notify_all();
        server.stop();
        if (thread.joinable()) thread.join();
    }

private:
    struct Route {
        int status = 200;
        std::string type, body;
        bool hang = false;
    };
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
};

int Usage() {
    std::cerr
        << "usage: e2e_runner [--root DIR] [--keep] [--timeout SECONDS] GAME CONTENT_DIR SCRIPT.jsonl\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);  // a game that died is reported, not fatal to the runner
    fs::path root = TRICKSTERS_SOURCE_DIR;
    bool keep = false;
    double timeout = 300;  // per answer: a hung game fails instead of stalling the test run
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (a == "--keep")
            keep = true;
        else if (a == "--timeout" && i + 1 < argc)
            timeout = std::atof(argv[++i]);
        else if (a.rfind("--", 0) == 0)
            return Usage();
        else
            positional.push_back(a);
    }
    if (positional.size() != 3 || !(timeout > 0)) return Usage();
    std::error_code ec;
    const std::string game = fs::absolute(positional[0], ec).string();
    const std::string content = fs::absolute(positional[1], ec).string();
    const std::string scriptPath = positional[2];
    const std::string scriptName = fs::path(scriptPath).filename().string();

    Script script;
    std::string error;
    if (!ReadScript(scriptPath, script, error)) {
        std::cerr << "e2e_runner: " << error << "\n";
        return 2;
    }

    std::string pattern = (fs::temp_directory_path() / "tricksters-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::cerr << "e2e_runner: cannot make a temporary directory: " << std::strerror(errno) << "\n";
        return 2;
    }
    const fs::path workDir = pattern;

    std::unique_ptr<WebServer> web;
    if (!script.serve.is_null()) {
        web = std::make_unique<WebServer>();
        if (!web->Start(script.serve, root, error)) {
            std::cerr << "e2e_runner: " << error << "\n";
            return 2;
        }
        for (std::string& a : script.args) ReplaceAll(a, "{server}", web->Address());
        for (Step& step : script.steps) {
            ReplaceAll(step.send, "{server}", web->Address());
            std::string expect = step.expect.dump();
            ReplaceAll(expect, "{server}", web->Address());
            step.expect = Json::parse(expect);
        }
    }

    bool hasContent = false, hasDataDir = false;
    std::vector<std::string> extra = ResolveArgs(script.args, root, hasContent, hasDataDir);
    std::vector<std::string> command = {game, "--headless", "--drive", "-"};
    if (!hasContent) command.insert(command.end(), {"--content", content});
    if (!hasDataDir) command.insert(command.end(), {"--data-dir", (workDir / "data").string()});
    command.insert(command.end(), extra.begin(), extra.end());

    int passed = 0, failed = 0;
    {
        Game running;
        if (!running.Start(command, workDir, error)) {
            std::cerr << "e2e_runner: " << error << "\n";
            return 2;
        }
        size_t i = 0;
        for (; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            bool timedOut = false;
            std::optional<std::string> answer;
            if (running.Send(step.send)) answer = running.ReadLine(timeout, timedOut);
            if (!answer) {
                std::cout << scriptName << ":" << step.line << ": " << step.send << "\n  "
                          << (timedOut ? "no answer within the timeout" : "the game ended without answering")
                          << "; " << script.steps.size() - i << " commands left unanswered\n";
                failed += static_cast<int>(script.steps.size() - i);
                break;
            }
            Json actual = Json::parse(*answer, nullptr, false);
            std::string where;
            if (!actual.is_discarded() && Matches(step.expect, actual, where)) {
                ++passed;
                continue;
            }
            ++failed;
            std::cout << scriptName << ":" << step.line << ": " << step.send << "\n"
                      << "  expected: " << step.expect.dump() << "\n"
                      << "  actual:   " << *answer << "\n"
                      << "  at answer" << (actual.is_discarded() ? ": not JSON" : where) << "\n";
        }
        running.CloseInput();
        if (i == script.steps.size()) {
            bool timedOut = false;
            if (std::optional<std::string> more = running.ReadLine(timeout, timedOut)) {
                ++failed;
                std::cout << scriptName << ": the game wrote more than one answer per command: " << *more
                          << "\n";
            }
        }
        std::optional<int> status = running.Wait(timeout);
        std::string exitProblem;
        if (!status)
            exitProblem = "the game did not end and was stopped";
        else if (WIFSIGNALED(*status))
            exitProblem = std::string("the game crashed: ") + strsignal(WTERMSIG(*status));
        else if (WEXITSTATUS(*status) != script.exitCode)
            exitProblem = "the game exited with code " + std::to_string(WEXITSTATUS(*status)) + ", not " +
                          std::to_string(script.exitCode);
        if (!exitProblem.empty()) {
            ++failed;
            std::cout << scriptName << ": " << exitProblem << "\n";
        }
    }

    if (keep)
        std::cout << "kept " << workDir.string() << "\n";
    else
        fs::remove_all(workDir, ec);
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
