// Baseline for relay_load: the least a relay can do. Peers connect with data = room * 2 + seat and
// every packet goes straight to the room-mate, same channel and flags. No rooms, rules or limits.
#include <enet/enet.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) {
    stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_enet_relay PORT\n");
        return 2;
    }
    if (enet_initialize() != 0) return 1;
    ENetAddress addr{};
    enet_address_set_host_ip(&addr, "127.0.0.1");
    addr.port = static_cast<enet_uint16>(std::atoi(argv[1]));
    ENetHost* host = enet_host_create(&addr, 4095, 3, 0, 0);
    if (!host) {
        std::fprintf(stderr, "bare_enet_relay: cannot listen on port %s\n", argv[1]);
        return 1;
    }
    // The same socket buffers as carrom-relay asks for, so the comparison is of the forwarding alone.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::unordered_map<enet_uint32, ENetPeer*> seats;
    ENetEvent ev;
    while (!stop) {
        int r = enet_host_service(host, &ev, 5);
        while (r > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                seats[ev.data] = ev.peer;
                ev.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(ev.data));
            } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                const auto seat = static_cast<enet_uint32>(reinterpret_cast<std::uintptr_t>(ev.peer->data));
                auto mate = seats.find(seat ^ 1u);
                if (mate != seats.end() && mate->second->state == ENET_PEER_STATE_CONNECTED) {
                    ENetPacket* out =
                        enet_packet_create(ev.packet->data, ev.packet->dataLength, ev.packet->flags);
                    if (enet_peer_send(mate->second, ev.channelID, out) != 0) enet_packet_destroy(out);
                }
                enet_packet_destroy(ev.packet);
            } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
                seats.erase(static_cast<enet_uint32>(reinterpret_cast<std::uintptr_t>(ev.peer->data)));
            }
            r = enet_host_check_events(host, &ev);
        }
    }
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}
