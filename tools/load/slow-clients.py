#!/usr/bin/env python3
"""Slow clients beside an active one: N connections that each send a request's
headers one byte every few seconds, while one client asks PATH again and
again on a keep-alive connection; prints the active client's latency and how
the slow ones ended. Loopback only; asserts nothing.

    slow-clients.py --port P [--slow N] [--interval S] [--seconds S] [--path PATH] [--ca CERT]

With --ca the connections speak TLS and trust CERT (a proxy's self-signed certificate).
"""
import argparse
import socket
import ssl
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--slow", type=int, default=200)
parser.add_argument("--interval", type=float, default=3.0)
parser.add_argument("--seconds", type=float, default=20.0)
parser.add_argument("--path", default="/health")
parser.add_argument("--ca")
args = parser.parse_args()

context = ssl.create_default_context(cafile=args.ca) if args.ca else None


def connect():
    sock = socket.create_connection(("127.0.0.1", args.port), timeout=30)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return context.wrap_socket(sock, server_hostname="127.0.0.1") if context else sock


ended = {"cut": 0, "answered": 0, "open": 0, "refused": 0}
lock = threading.Lock()
stop = threading.Event()


def slow():
    try:
        sock = connect()
    except OSError:
        with lock:
            ended["refused"] += 1
        return
    request = ("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: %s\r\n\r\n" % (args.path, "z" * 4000)).encode()
    outcome = "open"
    for byte in request:
        if stop.wait(args.interval):
            break
        try:
            sock.sendall(bytes([byte]))
        except OSError:
            outcome = "cut"
            break
        sock.settimeout(0.001)
        try:
            data = sock.recv(4096)
            outcome = "answered" if data else "cut"
            break
        except (socket.timeout, ssl.SSLWantReadError):
            pass
        except OSError:
            outcome = "cut"
            break
    with lock:
        ended[outcome] += 1
    sock.close()


threads = [threading.Thread(target=slow, daemon=True) for _ in range(args.slow)]
for t in threads:
    t.start()
time.sleep(1.0)

latencies = []
failures = 0
sock = connect()
reader = sock.makefile("rb")
deadline = time.monotonic() + args.seconds
while time.monotonic() < deadline:
    start = time.monotonic()
    try:
        sock.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" % args.path).encode())
        length = 0
        while True:
            line = reader.readline()
            if not line:
                raise OSError("closed")
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":")[1])
            if line in (b"\r\n", b"\n"):
                break
        reader.read(length)
        latencies.append((time.monotonic() - start) * 1000)
    except OSError:
        failures += 1
        sock = connect()
        reader = sock.makefile("rb")
    time.sleep(0.01)
stop.set()
for t in threads:
    t.join(5)
latencies.sort()


def at(share):
    return latencies[min(len(latencies) - 1, int(share * len(latencies)))] if latencies else 0.0


print("%d slow clients (a byte every %.1f s), port %d%s" % (args.slow, args.interval, args.port,
                                                             ", TLS" if context else ""))
print("active client: %d requests, p50 %.2f ms, p99 %.2f ms, max %.2f ms, failures %d" %
      (len(latencies), at(0.5), at(0.99), latencies[-1] if latencies else 0.0, failures))
print("slow clients: %s" % ", ".join("%s %d" % item for item in ended.items()))
