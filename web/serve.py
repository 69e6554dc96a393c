#!/usr/bin/env python3
"""Serves the browser build's folder with the headers the game's page wants: cross-origin
isolation (so a threaded build could run too), revalidation of every file (the service worker
keeps the offline copy), the WebAssembly type, and the build's precompressed copies (NAME.br,
NAME.gz, made at build time) in the encoding the browser accepts.

Only regular files inside the folder are served: no folder listings, nothing reached through a
symbolic link, no dot files, and a path that cannot name a file (a NUL byte, an escape from the
folder) is answered 400 rather than crashing the request.

Usage: serve.py FOLDER [--host ADDR] [--port N] [--tls CERT KEY] [--quiet]"""
import argparse
import email.utils
import http.server
import os
import socket
import socketserver
import ssl
import stat
import subprocess
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
    ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
    ".webmanifest": "application/manifest+json", ".png": "image/png", ".css": "text/css",
    ".txt": "text/plain; charset=utf-8",
}
# Best first: brotli is the smaller of the two.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            allowed.add(name)
    return allowed


def resolve(root, url_path):
    """The regular file under `root` that `url_path` names, or (status, None) when none may be
    served: 400 for a path that cannot name a file, 404 for anything else not served."""
    path = urllib.parse.unquote(url_path.split("?", 1)[0].split("#", 1)[0], errors="strict")
    if "\x00" in path or "\\" in path:
        return 400, None
    parts = [p for p in path.split("/") if p]
    if any(p in (".", "..") for p in parts):
        return 400, None
    if any(p.startswith(".") for p in parts):
        return 404, None
    if not parts or path.endswith("/"):
        parts.append("index.html")  # a folder is its index page, never a listing
    current = root
    for p in parts:
        current = os.path.join(current, p)
        try:
            st = os.lstat(current)
        except (OSError, ValueError):
            return 404, None
        if stat.S_ISLNK(st.st_mode):
            return 404, None
    if stat.S_ISDIR(st.st_mode):
        return 301, "/" + "/".join(parts) + "/"  # its index, where the page's relative links work
    if not stat.S_ISREG(st.st_mode):
        return 404, None
    return 200, current


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    quiet = False
    server_version = "Ironshift"
    sys_version = ""

    def do_GET(self):
        self.respond(body=True)

    def do_HEAD(self):
        self.respond(body=False)

    def respond(self, body):
        try:
            status, path = resolve(self.root, self.path)
        except (UnicodeDecodeError, ValueError):
            status, path = 400, None
        if path is None:
            self.send_error(status)
            return
        if status == 301:
            self.send_response(301)
            self.send_header("Location", urllib.parse.quote(path))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        name = os.path.basename(path)
        ctype = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        sent, coding = path, None
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for enc, suffix in ENCODINGS:
            candidate = path + suffix
            if enc in allowed and os.path.isfile(candidate) and not os.path.islink(candidate):
                sent, coding = candidate, enc
                break
        try:
            f = open(sent, "rb", opener=lambda p, fl: os.open(p, fl | os.O_NOFOLLOW))
        except OSError:
            self.send_error(404)
            return
        with f:
            st = os.fstat(f.fileno())
            if self.unchanged_since(st.st_mtime):
                self.send_response(304)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
            self.send_header("Vary", "Accept-Encoding")
            if coding:
                self.send_header("Content-Encoding", coding)
            self.end_headers()
            if body:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def unchanged_since(self, mtime):
        """True when the browser's copy (If-Modified-Since) is as new as the file: the page and
        its worker revalidate every file, which then costs a few bytes, not the file."""
        since = self.headers.get("If-Modified-Since")
        if not since or self.headers.get("If-None-Match"):
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return when is not None and when.timestamp() >= int(mtime)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def machine_addresses():
    """This machine's IPv4 addresses other than loopback, for the address a phone types in."""
    found = []
    try:
        out = subprocess.run(["ip", "-4", "-o", "addr", "show", "scope", "global"], capture_output=True,
                             text=True, timeout=5).stdout
        for line in out.splitlines():
            fields = line.split()
            if "inet" in fields:
                found.append(fields[fields.index("inet") + 1].split("/")[0])
    except (OSError, subprocess.SubprocessError):
        pass
    if not found:
        # No ip(8): the address the machine would use to reach another network (nothing is sent).
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.connect(("192.0.2.1", 9))
                found.append(s.getsockname()[0])
        except OSError:
            pass
    return [a for a in dict.fromkeys(found) if not a.startswith("127.")]


def addresses_for(host, port, scheme="http"):
    """What to print for a server bound to `host`: a wildcard address is not one a browser opens."""
    if host in ("0.0.0.0", "", "::"):
        hosts = machine_addresses() or ["127.0.0.1"]
    else:
        hosts = [host]
    return [f"{scheme}://{h}:{port}/" for h in hosts]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), help="serve https with this certificate")
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args()
    Handler.root = os.path.realpath(a.folder)
    Handler.quiet = a.quiet
    with Server((a.host, a.port), Handler) as httpd:
        scheme = "http"
        if a.tls:
            ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            ctx.load_cert_chain(a.tls[0], a.tls[1])
            httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
            scheme = "https"
        port = httpd.server_address[1]
        urls = addresses_for(a.host, port, scheme)
        print(f"web: Ironshift at {' '.join(urls)} (Ctrl+C stops)", flush=True)
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    sys.exit(main())
