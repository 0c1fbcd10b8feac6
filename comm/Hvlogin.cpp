// Login: the connect, first-password, authentication and password-change
// requests, and their answers turned into login events.
//
// The link keeps two results of the handshake: the 8-byte challenge of the
// connect answer (stored in the system data, where the caller reads it to
// build the authentication block) and the 32-byte session block of a
// successful authentication, which every later header carries. It builds no
// password material itself and never sends a password on its own: a mixer
// that asks for a first password raises an event, and the caller decides.
#include <cstring>

#include "Hvmixerthreads.h"
#include "Setdata.h"

namespace {

const PKT_COMMON_BODY* CommonOf(const BYTE* packet) {
    return reinterpret_cast<const PKT_COMMON_BODY*>(packet + PKT_HEADER_LENGTH);
}

constexpr DWORD kNoPasswordYet = 0xFFFFFFFF;
constexpr DWORD kConnectionLimit = 2;

}  // namespace

DWORD THvMixerComm::SendConnectReq() {
    CommLog("[Send]connect-req");
    if (!IsTcpOpen()) return 3;
    const DWORD r = SendShortRequest(GS_PKT_CMD_CONNECT_REQ, 0, 0, GS_PKT_CMD_CONNECT_RES, 0, 0);
    if (r != 0) CommLog("[Send] connect req failed(Connect). send=%u", static_cast<unsigned>(r));
    return r;
}

DWORD THvMixerComm::SendLoginBlock(WORD command, WORD answer, const BYTE* block, DWORD size, const char* request,
                                   const char* failure) {
    CommLog("[Send]%s", request);
    DWORD r;
    if (!block) {
        r = 2;
    } else if (!IsTcpOpen()) {
        r = 3;
    } else {
        BYTE buffer[PKT_COMMAND_BLOCK_SIZE];
        TSocketBuffer b;
        const DWORD length = PKT_HEADER_LENGTH + size;
        InitCommand(&b, buffer, length, true);
        SetPacketHeader(&b, command, length);
        std::memcpy(buffer + PKT_HEADER_LENGTH, block, size);
        r = SendCommand(&b, answer);
    }
    if (r != 0) CommLog("[Send] %s failed(Connect). send=%u", failure, static_cast<unsigned>(r));
    return r;
}

DWORD THvMixerComm::SendInitPassword(const BYTE* block) {
    return SendLoginBlock(GS_PKT_CMD_INIT_PASSWORD_REQ, GS_PKT_CMD_INIT_PASSWORD_RES, block, PKT_PASSWORD_BODY_SIZE,
                          "init-password", "init password");
}

DWORD THvMixerComm::SendAuthenticateReq(const BYTE* block) {
    return SendLoginBlock(GS_PKT_CMD_AUTHENTICATE_REQ, GS_PKT_CMD_AUTHENTICATE_RES, block, PKT_AUTHENTICATE_BODY_SIZE,
                          "authenticate-req", "authentication");
}

DWORD THvMixerComm::SendChangePassword(const BYTE* block) {
    return SendLoginBlock(GS_PKT_CMD_CHANGE_PASSWORD_REQ, GS_PKT_CMD_CHANGE_PASSWORD_RES, block, PKT_PASSWORD_BODY_SIZE,
                          "change-password", "change password");
}

void THvMixerComm::OnConnectRes(const BYTE* packet) {
    const PKT_COMMON_BODY* b = CommonOf(packet);
    const BYTE* challenge = packet + PKT_HEADER_LENGTH + PKT_COMMON_BODY_SIZE;
    switch (b->opt_param1) {
        case 0:
            if (b->notice_code == kNoPasswordYet) {
                SetConnectResData(SETTER_WRITE, challenge);
                OnConnectResult(GE_MIXER_CONN_EVENT_FIRST_PASSWORD);
            } else if (b->notice_code == 0) {
                SetConnectResData(SETTER_WRITE, challenge);
                OnConnectResult(GE_MIXER_CONN_EVENT_PASSWORD_REQUEST);
            } else if (b->notice_code == kConnectionLimit) {
                OnConnectResult(GE_MIXER_CONN_EVENT_CONNECTION_LIMIT);
            }
            break;
        case 1: OnConnectResult(GE_MIXER_CONN_EVENT_STATUS1); break;
        default: break;
    }
}

void THvMixerComm::OnInitPasswordRes(const BYTE* packet) {
    OnConnectResult(CommonOf(packet)->notice_code == 0 ? GE_MIXER_CONN_EVENT_INIT_PASSWORD_OK
                                                       : GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG);
}

void THvMixerComm::OnAuthenticateRes(const BYTE* packet) {
    if (CommonOf(packet)->notice_code != 0) {
        OnConnectResult(GE_MIXER_CONN_EVENT_AUTHENTICATE_NG);
        return;
    }
    SetSessionBlock(reinterpret_cast<const PKT_HEADER*>(packet)->SessionBlock);
    OnConnectResult(GE_MIXER_CONN_EVENT_AUTHENTICATE_OK);
}

void THvMixerComm::OnChangePasswordRes(const BYTE* packet) {
    OnConnectResult(CommonOf(packet)->notice_code == 0 ? GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_OK
                                                       : GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_NG);
}
