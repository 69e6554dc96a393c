"""The page's server (web/serve.py) on a small folder: the encoding the browser accepts, what is
never served, and the addresses it prints. Run by scripts/test --web; IRONSHIFT_SERVE names
another copy of the server to try."""
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = os.environ.get("IRONSHIFT_SERVE") or os.path.join(os.path.dirname(__file__), "..", "serve.py")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def raw_get(port, target, headers=()):
    """Sends the request line exactly as given (no client tidies the path) and returns
    (status, headers, body); status 0 when the server closed without an answer."""
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        lines = [f"GET {target} HTTP/1.0", "Host: 127.0.0.1", *headers, "", ""]
        s.sendall("\r\n".join(lines).encode("latin-1"))
        data = b""
        while chunk := s.recv(65536):
            data += chunk
    if not data:
        return 0, {}, b""
    head, _, body = data.partition(b"\r\n\r\n")
    first, *rest = head.decode("latin-1").split("\r\n")
    fields = {}
    for line in rest:
        k, _, v = line.partition(":")
        fields[k.strip().lower()] = v.strip()
    return int(first.split()[1]), fields, body


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = os.path.join(cls.tmp.name, "site")
        outside = os.path.join(cls.tmp.name, "outside")
        os.makedirs(os.path.join(root, "empty"))
        os.makedirs(os.path.join(root, "game"))
        os.makedirs(outside)
        cls.files = {"index.html": b"<p>page</p>", "game/ironshift.js": b"var game = 1;" * 50,
                     "game/index.html": b"<p>game</p>"}
        for name, data in cls.files.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(data)
        # Stand-ins for the build's precompressed copies: told apart by their bytes.
        with open(os.path.join(root, "game/ironshift.js.gz"), "wb") as f:
            f.write(b"GZ")
        with open(os.path.join(root, "game/ironshift.js.br"), "wb") as f:
            f.write(b"BR")
        with open(os.path.join(outside, "secret.txt"), "wb") as f:
            f.write(b"secret")
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(root, "link.txt"))
        os.symlink(outside, os.path.join(root, "linked"))
        cls.port = free_port()
        cls.proc = subprocess.Popen([sys.executable, SERVER, root, "--port", str(cls.port), "--quiet"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        cls.proc.stdout.readline()  # its address: it listens

    @classmethod
    def tearDownClass(cls):
        cls.proc.kill()
        cls.proc.wait()
        cls.proc.stdout.close()
        cls.tmp.cleanup()

    def test_sends_the_encoding_the_browser_accepts(self):
        plain = self.files["game/ironshift.js"]
        cases = [  # Accept-Encoding, Content-Encoding sent, body
            ("gzip, deflate, br", "br", b"BR"),
            ("gzip", "gzip", b"GZ"),
            ("br;q=0, gzip", "gzip", b"GZ"),
            ("identity", None, plain),
            (None, None, plain),
        ]
        for accept, coding, body in cases:
            with self.subTest(accept=accept):
                status, headers, got = raw_get(self.port, "/game/ironshift.js",
                                               [f"Accept-Encoding: {accept}"] if accept else [])
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("content-encoding"), coding)
                self.assertEqual(got, body)
                self.assertEqual(headers.get("content-type"), "text/javascript")
                self.assertIn("Accept-Encoding", headers.get("vary", ""))

    def test_a_copy_as_new_as_the_file_is_not_sent_again(self):
        _, headers, _ = raw_get(self.port, "/index.html")
        stamp = headers["last-modified"]
        cases = [  # If-Modified-Since, status
            (stamp, 304),
            ("Thu, 01 Jan 1970 00:00:00 GMT", 200),
            ("not a date", 200),
        ]
        for since, status in cases:
            with self.subTest(since=since):
                got, _, body = raw_get(self.port, "/index.html", [f"If-Modified-Since: {since}"])
                self.assertEqual(got, status)
                self.assertEqual(body, b"" if status == 304 else self.files["index.html"])

    def test_serves_pages_and_refuses_what_it_must_not(self):
        cases = [  # request target, status, body when served
            ("/", 200, self.files["index.html"]),
            ("/game/", 200, self.files["game/index.html"]),
            ("/game", 301, b""),             # to /game/, where its relative links work
            ("/empty/", 404, None),          # no listing of a folder without an index
            ("/link.txt", 404, None),        # a symbolic link out of the folder
            ("/linked/secret.txt", 404, None),
            ("/../outside/secret.txt", 400, None),
            ("/%2e%2e/outside/secret.txt", 400, None),
            ("/index.html%00.png", 400, None),
            ("/%00", 400, None),
            ("/%ff%fe", 400, None),
            ("/nothing.js", 404, None),
        ]
        for target, status, body in cases:
            with self.subTest(target=target):
                got_status, _, got = raw_get(self.port, target)
                self.assertEqual(got_status, status)
                if body is not None:
                    self.assertEqual(got, body)
                else:
                    self.assertNotIn(b"secret", got)
                    self.assertNotIn(b"Directory listing", got)
        # Still answering after all of that.
        self.assertEqual(raw_get(self.port, "/")[0], 200)


class AddressTest(unittest.TestCase):
    def test_a_wildcard_host_prints_the_machines_own_addresses(self):
        port = free_port()
        with tempfile.TemporaryDirectory() as root:
            proc = subprocess.Popen([sys.executable, SERVER, root, "--host", "0.0.0.0", "--port", str(port),
                                     "--quiet"], stdout=subprocess.PIPE, text=True)
            try:
                line = proc.stdout.readline()
            finally:
                proc.kill()
                proc.wait()
                proc.stdout.close()
        urls = re.findall(r"https?://([^/:\s]+):(\d+)/", line)
        self.assertTrue(urls, line)
        ours = set(subprocess.run(["hostname", "-I"], capture_output=True, text=True).stdout.split()) | {"127.0.0.1"}
        for host, got_port in urls:
            self.assertNotEqual(host, "0.0.0.0", line)
            self.assertIn(host, ours, line)
            self.assertEqual(int(got_port), port)


if __name__ == "__main__":
    unittest.main()
