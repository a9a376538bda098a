#!/usr/bin/env python3
"""An outside client of the account network: signs in with the OAuth 2.0
password grant (the standard form post to /oauth/token, built and read by
oauthlib's LegacyApplicationClient when that library is installed, else by
hand in the same standard form) and then reads /oauth/me with a plain form
post. Prints the user id; exits 1 on any refusal.

    password_grant_client.py BASE_URL USERNAME PASSWORD CLIENT_ID
"""

import json
import sys
import urllib.parse
import urllib.request


def post_form(url, body):
    request = urllib.request.Request(url, data=body.encode("ascii"), method="POST", headers={
        "Content-Type": "application/x-www-form-urlencoded", "Accept": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as answer:
        return answer.read().decode("utf-8")


def token_by_oauthlib(base, username, password, client_id):
    from oauthlib.oauth2 import LegacyApplicationClient
    client = LegacyApplicationClient(client_id=client_id)
    body = client.prepare_request_body(username=username, password=password, include_client_id=True)
    token = client.parse_request_body_response(post_form(base + "/oauth/token", body))
    return token["access_token"]


def token_by_hand(base, username, password, client_id):
    body = urllib.parse.urlencode({"grant_type": "password", "username": username, "password": password,
                                   "client_id": client_id})
    token = json.loads(post_form(base + "/oauth/token", body))
    if not isinstance(token, dict) or token.get("token_type", "").lower() != "bearer":
        raise ValueError("no bearer token in the answer")
    return token["access_token"]


def main(base, username, password, client_id):
    try:
        import oauthlib  # noqa: F401
        mode, token = "oauthlib", token_by_oauthlib(base, username, password, client_id)
    except ImportError:
        mode, token = "standard form by hand", token_by_hand(base, username, password, client_id)
    profile = json.loads(post_form(base + "/oauth/me", urllib.parse.urlencode({"access_token": token})))
    if not isinstance(profile, dict) or not isinstance(profile.get("id"), str):
        print("no user id in the profile", file=sys.stderr)
        return 1
    print("signed in through %s as user %s" % (mode, profile["id"]))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    try:
        sys.exit(main(*sys.argv[1:]))
    except Exception as error:  # a refusal or a broken answer
        print("refused: %s" % error, file=sys.stderr)
        sys.exit(1)
