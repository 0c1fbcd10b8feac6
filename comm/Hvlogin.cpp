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

DWORD THvMixerComm::SendLoginBlock(WORD command, WORD answer, const BYTE* block, DWORD size) {
    if (!block) return 2;
    if (!IsTcpOpen()) return 3;
    BYTE buffer[PKT_COMMAND_BLOCK_SIZE];
    TSocketBuffer b;
    const DWORD length = PKT_HEADER_LENGTH + size;
    InitCommand(&b, buffer, length, true);
    SetPacketHeader(&b, command, length);
    std::memcpy(buffer + PKT_HEADER_LENGTH, block, size);
    return SendCommand(&b, answer);
}

DWORD THvMixerComm::SendInitPassword(const BYTE* block) {
    CommLog("[Send]init-password");
    const DWORD r =
        SendLoginBlock(GS_PKT_CMD_INIT_PASSWORD_REQ, GS_PKT_CMD_INIT_PASSWORD_RES, block, PKT_PASSWORD_BODY_SIZE);
    if (r != 0) CommLog("[Send] init password failed(Connect). send=%u", static_cast<unsigned>(r));
    return r;
}

DWORD THvMixerComm::SendAuthenticateReq(const BYTE* block) {
    CommLog("[Send]authenticate-req");
    const DWORD r =
        SendLoginBlock(GS_PKT_CMD_AUTHENTICATE_REQ, GS_PKT_CMD_AUTHENTICATE_RES, block, PKT_AUTHENTICATE_BODY_SIZE);
    if (r != 0) CommLog("[Send] authentication failed(Connect). send=%u", static_cast<unsigned>(r));
    return r;
}

DWORD THvMixerComm::SendChangePassword(const BYTE* block) {
    CommLog("[Send]change-password");
    const DWORD r =
        SendLoginBlock(GS_PKT_CMD_CHANGE_PASSWORD_REQ, GS_PKT_CMD_CHANGE_PASSWORD_RES, block, PKT_PASSWORD_BODY_SIZE);
    if (r != 0) CommLog("[Send] change password failed(Connect). send=%u", static_cast<unsigned>(r));
    return r;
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
    case 1:
        OnConnectResult(GE_MIXER_CONN_EVENT_STATUS1);
        break;
    default:
        break;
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
