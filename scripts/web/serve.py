#!/usr/bin/env python3
"""Serves the web build on the loopback address, as a web server would: gzip-compressed when the
browser accepts it, WebAssembly with its own type, nothing cached between builds.

  serve.py [DIR] [--port 8080]     (DIR defaults to build-web)"""
import argparse
import functools
import gzip
import http.server
import os
import pathlib

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".data": "application/octet-stream"}


class Handler(http.server.SimpleHTTPRequestHandler):
    compressed = {}  # path -> (mtime, gzip bytes)

    def do_GET(self):
        path = pathlib.Path(self.translate_path(self.path.split("?")[0]))
        if path.is_dir():
            path = path / "index.html"
        if not path.is_file():
            return self.send_error(404, "no such file")
        body = path.read_bytes()
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            mtime = path.stat().st_mtime
            kept = self.compressed.get(path)
            if not kept or kept[0] != mtime:
                kept = (mtime, gzip.compress(body, 6))
                self.compressed[path] = kept
            body = kept[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass  # quiet: the test and the player read the page, not the server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", nargs="?", default="build-web")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not (pathlib.Path(args.dir) / "index.html").is_file():
        raise SystemExit(f"serve: {args.dir}/index.html is missing (make web builds it)")
    handler = functools.partial(Handler, directory=os.path.abspath(args.dir))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"serving {args.dir} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
