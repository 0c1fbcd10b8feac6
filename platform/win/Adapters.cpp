/*
 * Builds a chain of adapter records in the caller's block from what the kernel reports.
 * ListAdapters collects interfaces from getifaddrs, merges their entries by name and adds gateways
 * parsed from the routing table. GetAdaptersInfo then works out the block size, and either reports
 * it or writes the records followed by the extra address nodes. The list is read afresh on each
 * call, so the size needed can change between a sizing call and the filling call.
 */
#include "Adapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct AdapterRow {
    std::string name;
    unsigned index = 0;
    BYTE mac[6] = {};
    bool hasMac = false;
    std::vector<std::pair<in_addr, in_addr>> addresses;  // address, mask
    in_addr gateway{};
};

void CopyDotted(char (&dst)[16], in_addr a) {
    if (!inet_ntop(AF_INET, &a, dst, sizeof dst)) std::snprintf(dst, sizeof dst, "0.0.0.0");
}

// Default gateways per interface from the kernel's routing table.
std::map<std::string, in_addr> DefaultGateways() {
    std::map<std::string, in_addr> gateways;
    std::ifstream route("/proc/net/route");
    std::string line;
    std::getline(route, line);  // column titles
    while (std::getline(route, line)) {
        std::istringstream in(line);
        std::string iface;
        unsigned long dest = 0, gw = 0;
        in >> iface >> std::hex >> dest >> gw;
        // Destination 0 marks a default route. The first one listed for an interface is kept, and
        // a line that fails to parse is skipped. If the table can't be opened, the loop never runs
        // and the map stays empty.
        if (in && dest == 0 && gw != 0 && !gateways.count(iface)) {
            in_addr a{};
            a.s_addr = static_cast<in_addr_t>(gw);  // the table holds network order
            gateways[iface] = a;
        }
    }
    return gateways;
}

std::vector<AdapterRow> ListAdapters() {
    std::vector<AdapterRow> rows;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return rows;
    // Finds or creates the row for a name, since getifaddrs reports the hardware address and each
    // IPv4 address as separate entries. The returned reference is good only until the next call,
    // because push_back may move the rows.
    auto rowOf = [&rows](const char* name) -> AdapterRow& {
        for (auto& r : rows)
            if (r.name == name) return r;
        rows.push_back(AdapterRow{});
        rows.back().name = name;
        rows.back().index = if_nametoindex(name);
        return rows.back();
    };
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (i->ifa_addr->sa_family == AF_PACKET) {
            auto* ll = reinterpret_cast<sockaddr_ll*>(i->ifa_addr);
            AdapterRow& r = rowOf(i->ifa_name);
            if (ll->sll_halen == 6) {
                std::memcpy(r.mac, ll->sll_addr, 6);
                r.hasMac = true;
            }
        } else if (i->ifa_addr->sa_family == AF_INET) {
            in_addr mask{};
            if (i->ifa_netmask) mask = reinterpret_cast<sockaddr_in*>(i->ifa_netmask)->sin_addr;
            rowOf(i->ifa_name).addresses.emplace_back(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, mask);
        }
    }
    freeifaddrs(list);
    // An adapter without an IPv4 address is listed with 0.0.0.0, as the
    // system does; one without a hardware address is not an Ethernet adapter.
    std::vector<AdapterRow> adapters;
    auto gateways = DefaultGateways();
    for (auto& r : rows) {
        if (!r.hasMac) continue;
        if (auto g = gateways.find(r.name); g != gateways.end()) r.gateway = g->second;
        adapters.push_back(r);
    }
    return adapters;
}

}  // namespace

ULONG GetAdaptersInfo(IP_ADAPTER_INFO* info, ULONG* size) {
    if (!size) return ERROR_INVALID_PARAMETER;
    std::vector<AdapterRow> rows = ListAdapters();
    if (rows.empty()) return ERROR_NO_DATA;
    size_t extra = 0;
    // The first address sits inside the adapter record, so only further ones need a node. Two
    // adapters with one and three addresses give extra = 2.
    for (auto& r : rows) extra += r.addresses.size() > 1 ? r.addresses.size() - 1 : 0;
    const size_t need = rows.size() * sizeof(IP_ADAPTER_INFO) + extra * sizeof(IP_ADDR_STRING);
    if (!info || *size < need) {
        *size = static_cast<ULONG>(need);
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memset(info, 0, need);
    // The extra nodes start right after the last adapter record, and `more` moves through them
    // across all adapters. The loop must therefore use exactly the number counted in `extra`.
    auto* more = reinterpret_cast<IP_ADDR_STRING*>(info + rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const AdapterRow& r = rows[k];
        IP_ADAPTER_INFO& a = info[k];
        a.Next = k + 1 < rows.size() ? &info[k + 1] : nullptr;
        a.Index = a.ComboIndex = r.index;
        std::snprintf(a.AdapterName, sizeof a.AdapterName, "%s", r.name.c_str());
        a.AddressLength = 6;
        std::memcpy(a.Address, r.mac, 6);
        in_addr none{};
        CopyDotted(a.IpAddressList.IpAddress.String, r.addresses.empty() ? none : r.addresses[0].first);
        CopyDotted(a.IpAddressList.IpMask.String, r.addresses.empty() ? none : r.addresses[0].second);
        // Each further address is linked behind the previous one. The last node's Next stays null
        // from the memset.
        IP_ADDR_STRING* tail = &a.IpAddressList;
        for (size_t i = 1; i < r.addresses.size(); ++i) {
            CopyDotted(more->IpAddress.String, r.addresses[i].first);
            CopyDotted(more->IpMask.String, r.addresses[i].second);
            tail->Next = more;
            tail = more++;
        }
        CopyDotted(a.GatewayList.IpAddress.String, r.gateway);
        CopyDotted(a.GatewayList.IpMask.String, in_addr{});
    }
    return ERROR_SUCCESS;
}
