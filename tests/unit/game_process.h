// The real game binary in a process of its own, steered by the automation driver in lockstep: one
// command line written, one answer line read. Its log (standard error) goes to a file the test reads,
// so sanitizer reports and logged errors can be checked after it ends.
#pragma once

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

class GameProcess {
public:
    using Json = nlohmann::json;

    // Starts `binary --headless --drive - args...`; the log is appended to `logFile`.
    GameProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& logFile)
        : logPath(logFile) {
        signal(SIGPIPE, SIG_IGN);  // a game that died answers null, it does not end the test
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toGame[0], STDIN_FILENO);
            dup2(fromGame[1], STDOUT_FILENO);
            int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) dup2(log, STDERR_FILENO);
            close(toGame[1]);
            close(fromGame[0]);
            std::vector<std::string> all = {binary, "--headless", "--drive", "-"};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        input = fdopen(toGame[1], "w");
        output = fdopen(fromGame[0], "r");
    }
    ~GameProcess() {
        if (Running()) Kill(SIGKILL);
        Wait();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Running() const { return pid > 0 && !ended; }

    // Writes one command without waiting for its answer (so the game can be killed while it runs).
    bool Send(const Json& command) {
        if (!Running() || !input) return false;
        std::string line = command.dump() + "\n";
        return fputs(line.c_str(), input) >= 0 && fflush(input) == 0;
    }

    // Sends one command and reads its answer; a null answer when the game has gone (crashed or quit).
    Json Do(const Json& command) {
        if (!output || !Send(command)) return nullptr;
        char* text = nullptr;
        size_t size = 0;
        ssize_t got = getline(&text, &size, output);
        Json answer = got > 0 ? Json::parse(std::string(text, got), nullptr, false) : Json();
        free(text);
        if (answer.is_discarded()) return nullptr;
        if (answer.is_object() && answer.value("quit", false)) quit = true;
        return answer;
    }

    // True when the game said it quit (by a command or by itself); no more commands are answered.
    bool Quit() const { return quit; }

    void Kill(int signal) {
        if (Running()) ::kill(pid, signal);
    }

    // Closes the game's input (which ends a driven run) and waits; the raw wait status.
    int Wait() {
        if (input) {
            fclose(input);
            input = nullptr;
        }
        if (pid > 0 && !ended) {
            waitpid(pid, &status, 0);
            ended = true;
        }
        if (output) {
            fclose(output);
            output = nullptr;
        }
        return status;
    }

    std::string Log() const {
        std::ifstream in(logPath);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    std::string logPath;
    pid_t pid = -1;
    FILE* input = nullptr;
    FILE* output = nullptr;
    bool ended = false;
    bool quit = false;
    int status = -1;
};

// What the status of a run that ended by itself says, for a test's failure message.
inline std::string DescribeExit(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}
