import { createRouter, createWebHistory, type RouteRecordRaw } from 'vue-router'
import NotFoundView from './NotFoundView.vue'
import WorkspaceView from './WorkspaceView.vue'

export const routes: RouteRecordRaw[] = [
  { path: '/', component: WorkspaceView },
  { path: '/storage', redirect: '/' },
  { path: '/demo', component: WorkspaceView, meta: { demo: true } },
  { path: '/share/:roomId', component: WorkspaceView },
  { path: '/:unknown(.*)*', component: NotFoundView },
]

export function createAppRouter() {
  return createRouter({ history: createWebHistory(), routes })
}
